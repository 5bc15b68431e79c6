// The contents of the tool drag areas: one icon each, whose tap runs the icon's own action while
// a press-and-drag from it pre-selects the tool; and the delete.
#include "core/AtlasStage.h"
#include "core/FlashMsg.h"
#include "core/GuiTextTable.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "gui/GUI_FLASH.h"
#include "interaction/GUI_PICKERCOLOR.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/TOOLS_lib.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"
#include "render/ColorLib.h"

#include <memory>

using platform::Gui;
using platform::GuiRect;

namespace {

constexpr GuiRect kCell{0, 0, 40, 40};

// A plain picture and not a button, so the areas that use it give no response to a tap.
void Picture(const GuiIconRef& icon) {
    Gui::drawTexture({5, 5, 32, 32}, icon.get());
}

} // namespace

// Shown at once in the centre of the screen with the icon beside it.
static void Hint(platform::Component& tools, const std::string& text, float seconds, const GuiIconRef& icon) {
    auto* flash = tools.sceneObject().getComponentPtr<GUI_FLASH>();
    if (!flash) return;
    flash->RefreshFlashMsg(std::make_shared<FlashMsg>(text, seconds, flashtype::undefined, flashpos::center,
                                                      flashover::undefined, 0.0f, 0.0f, icon.get()));
}

// The tap only changes the panel. A drag that begins on the same icon is dealt with by MakePanel0,
// which checks this area for a pre-selection straight after drawing it.
void GUI_TOOLS::Make_DragablArea_CortadorPlano(const KES::FxArgs&) {
    if (IconButton(kCell, TX_CortarPlano)) CentralMenu = 30;
}

void GUI_TOOLS::Make_DragablArea_seleccionar_Pre(const KES::FxArgs&) {
    if (IconButton(kCell, TX_invertir)) CentralMenu = 10;
}

void GUI_TOOLS::Make_DragablArea_Destruyendo(const KES::FxArgs&) {
    if (IconButton(kCell, TX_destruir)) Destruir();
}

// The selection takes precedence: if anything is selected, the selected structures go and the one
// under the menu is not looked at. Only with an empty selection is the structure hit destroyed.
void GUI_TOOLS::Destruir() {
    if (KES::Pack::STAGEs().main.GOs.InPlay.n_selected > 0) {
        KES::TOOLS_lib::Suprimir_estructuras_Seleccionadas();
    } else if (HitStructure()) {
        CentralHitPoint->objDat()->Destroy();
        Close_Central();
    }
    Close_Central();
    AddStateOnRelease = true;
}

// The colour button tinted with the colour to paint. In the colour panel a tap colours and
// closes; in the main panel it opens the colour panel.
void GUI_TOOLS::Make_DragablArea_Coloreando(const KES::FxArgs&) {
    // Held by reference, so the assignment further down changes the stage's current colour itself.
    auto& current = KES::Pack::STAGEs().main.ACT.CurrentColor;
    backup_color = Gui::color();
    Gui::setColor(current);
    const bool tapped = IconButton(kCell, TX_SetColorWhite);
    // Restored before the early return; otherwise the tint would carry over to whatever is drawn
    // next in every pass without a tap.
    Gui::setColor(backup_color);
    if (!tapped) return;
    if (CentralMenu == 52) {
        CENTRAL_COLOREAR({});
        Close_Central();
    } else if (CentralMenu == 0) {
        // The round trip through HSL leaves the colour opaque.
        current = KES::COLOR_lib::variar_Hue(KES::COLOR_lib::variar_Hue(current, 0.05f), -0.05f);
        if (auto* picker = sceneObject().getComponentPtr<GUI_PICKERCOLOR>()) picker->Refresh_Swatche(current);
        CentralMenu = 52;
        ColorPickerTime = 120;
    }
}

void GUI_TOOLS::Make_DragablArea_Descoloreando(const KES::FxArgs&) {
    if (IconButton(kCell, TX_trash)) TRASH_Color();
}

// MakePanel30 shows this only while a plane or sphere cut exists. It runs the same removal as the
// trash button of the slider.
void GUI_TOOLS::Make_DragablArea_Descortando(const KES::FxArgs&) {
    if (IconButton(kCell, TX_trash)) TRASH_Corte();
}

// A tap only explains the tool and closes the menu; sliding starts with a drag from this icon,
// which MakeDESLIZADOR watches for.
void GUI_TOOLS::Make_DragablArea_PLANO(const KES::FxArgs&) {
    if (!IconButton(kCell, DeslizarPlano, "w_easy_butt")) return;
    Hint(*this, "\n" + KES::TRANS_lib::GuiText(925), 10.0f, DeslizarPlano);
    Close_Central();
}

// Draws nothing because MakePanel0 lays this area over the cell already drawn by MakeCentral. Only
// the start of a drag counts, and an icon here would cover the centre.
void GUI_TOOLS::Make_DragablArea_Panning(const KES::FxArgs&) {}

void GUI_TOOLS::Make_DragablArea_CIRCLESELECCION(const KES::FxArgs&) {
    if (IconButton(kCell, TX_Seleccion_CircleSeleccion))
        Hint(*this, KES::TRANS_lib::GuiText(927), 5.0f, TX_Seleccion_CircleSeleccion);
}

// The button is drawn first and the structure tested afterwards, so the icon shows without a hit
// as well. The tap switches the structure hit and no other, and leaves the menu open.
void GUI_TOOLS::Make_DragablArea_seleccionar(const KES::FxArgs&) {
    if (!IconButton(kCell, TX_invertir) || !HitStructure()) return;
    AddStateOnRelease = true;
    CentralHitPoint->objDat()->AdH.ToogleSelect();
}

void GUI_TOOLS::Make_DragablArea_NameTool_Pre(const KES::FxArgs&) {
    if (IconButton(kCell, TX_nametool)) Hint(*this, KES::TRANS_lib::GuiText(926), 5.0f, TX_nametool);
}

// The result is dropped on purpose: the button is drawn, but its tap has no action of its own.
void GUI_TOOLS::Make_DragablArea_NameTool(const KES::FxArgs&) {
    (void)IconButton(kCell, TX_nametool);
}

void GUI_TOOLS::Make_DragablArea_HuePlus(const KES::FxArgs&) {
    Picture(TX_HuePlus);
}

void GUI_TOOLS::Make_DragablArea_HueLess(const KES::FxArgs&) {
    Picture(TX_HueLess);
}

void GUI_TOOLS::Make_DragablArea_ESFERA(const KES::FxArgs&) {
    Picture(DeslizarEsferico);
}

// As with the name tool, the button's result is dropped, and the same goes for its counterpart
// below.
void GUI_TOOLS::Make_DH_MovePlano_PLUS(const KES::FxArgs&) {
    (void)IconButton(kCell, TX_Delizar_PLUS, "w_easy_butt");
}

void GUI_TOOLS::Make_DH_MovePlano_LESS(const KES::FxArgs&) {
    (void)IconButton(kCell, TX_Delizar_LESS, "w_easy_butt");
}
