// The colour panel of the central menu (panel 52): uncolour, dropper, the colour picture under a
// grey overlay that the screen pick reads, the colour-ball editor button and the colour area; and
// the colour actions it offers.
#include "annotation/LABELS_Script.h"
#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/ObjDat.h"
#include "core/ObjDatArray.h"
#include "core/PackAccess.h"
#include "interaction/GUI_PICKERCOLOR.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/GV_packs_MOUSE.h"
#include "interaction/TOOLS_lib.h"
#include "platform/base/FrameClock.h"
#include "platform/gfx/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"
#include "render/ColorLib.h"
#include "render/MaterialState.h"

#include <algorithm>

using platform::Gui;
using platform::GuiContent;
using platform::GuiRect;

namespace {

// Draws the colour panel and carries out its actions on the current colour. The picture is only
// drawn here: pointing at it leaves a tooltip that the pick test recognises, and the screen pick
// later reads the pixel, grey overlay included. Actions on structures prefer the selection and
// fall back to the structure under the menu. Those that change the current colour also update the
// picker component, if present, so both show the same value. The edits ask for an undo snapshot at
// the next release.
constexpr GuiRect kPicture{0, 40, 120, 80};

KES::GV_packs::ObjDatArray& InPlay() {
    return KES::Pack::STAGEs().main.GOs.InPlay;
}

template <class F> void ForEachSelected(F&& f) {
    auto& list = InPlay();
    // Bounded by both the counter and the real list size, since the two may differ; null entries
    // are skipped rather than ending the walk.
    for (int i = 0; i < list.n_counter && i < static_cast<int>(list.objs.size()); ++i)
        if (const auto& od = list.objs[i]; od && od->AdH._selected) f(*od);
}

} // namespace

void GUI_TOOLS::MakePanel52(const GuiRect& WindowRect) {
    auto& act = KES::Pack::STAGEs().main.ACT;
    DragArea(DH_Descoloreando, WindowRect, {0, 0, 40, 40}, &GUI_TOOLS::Make_DragablArea_Descoloreando);
    CheckTool_PreSelection(DH_Descoloreando, mouseTool::descoloreando);
    if (IconButton({40, 0, 40, 40}, TX_Dropper)) CENTRAL_PICK_COLOR({});
    // Shift and a move to the right strengthen the grey overlay, to the left weaken it.
    if (act.AA.SHIFTPRESSED && platform::Screen::width() > 0)
        GreyIntensity.a = std::clamp(GreyIntensity.a - KES::Pack::MOUSE().differenceX /
                                                           static_cast<float>(platform::Screen::width()),
                                     0.0f, 1.0f);
    Gui::drawTexture(kPicture, TX_ColorPicker.get());
    auto editorButton = [this] {
        if (!Gui::button({0, 100, 20, 20}, GuiContent("CB", nullptr, " CB"), Gui::style("w_cent_butt")))
            return;
        Close_Central();
        if (LABELS_Script_ && HitStructure())
            LABELS_Script_->Open_EditingColorBalls(CentralHitPoint->objDat());
    };
    editorButton();
    (void)Gui::button(kPicture, GuiContent("", nullptr, "TX"), Gui::style("b_transparent"));
    Gui::setColor(GreyIntensity);
    Gui::drawTexture(kPicture, TX_ColorGrey.get());
    // Back to white, or the overlay's tint and alpha would carry into everything drawn afterwards.
    Gui::setColor({1, 1, 1, 1});
    // Over the overlay: its tooltip replaces "TX", so no pick starts on the button.
    editorButton();
    ColorPickerTest(act.LAST.MouseOverGUI_CENT);
    // Starting at 120 and losing 20 per second, the panel stays for 6 seconds unless a press on
    // the picture refills the timer.
    ColorPickerTime -= 20 * static_cast<float>(platform::FrameClock::deltaTime());
    DragArea(DH_Coloreando, WindowRect, {80, 0, 40, 40}, &GUI_TOOLS::Make_DragablArea_Coloreando);
    CheckTool_PreSelection(DH_Coloreando, mouseTool::coloreando);
    if (ColorPickerTime <= 0) {
        CentralMenu = 0;
        // Refilled here so that the next opening does not start expired and close at once.
        ColorPickerTime = 120;
    }
}

void GUI_TOOLS::CENTRAL_COLOREAR(const KES::FxArgs&) {
    AddStateOnRelease = true;
    const glm::vec4 colour = KES::Pack::STAGEs().main.ACT.CurrentColor;
    // The selection count decides, so with a selection the hit structure is left alone unless it
    // is selected too.
    if (InPlay().n_selected == 0) {
        if (HitStructure()) CentralHitPoint->objDat()->AdH.Set_OverlayColor(colour);
        return;
    }
    ForEachSelected([&](KES::ObjDat& od) { od.AdH.Set_OverlayColor(colour); });
}

void GUI_TOOLS::TRASH_Color() {
    // Both branches run before the menu is closed, while the hit it was opened on is still at
    // hand.
    if (InPlay().n_selected > 0)
        KES::TOOLS_lib::Restaurar_estructuras(false, false, true);
    else if (HitStructure())
        CentralHitPoint->objDat()->AdH.Set_OverlayColor(KES::ASIGNADORES_lib::kNeutralGrey);
    KES::Pack::LAUNCH().LastFrameScopable = static_cast<int>(platform::FrameClock::frameCount());
    Close_Central();
    AddStateOnRelease = true;
}

void GUI_TOOLS::CENTRAL_PICK_COLOR(const KES::FxArgs&) {
    // Leaving here keeps the current colour and the picker untouched.
    if (!HitStructure()) return;
    const glm::vec4 colour = CentralHitPoint->objDat()->AdH.Get_OverlayColor();
    KES::Pack::STAGEs().main.ACT.CurrentColor = colour;
    if (auto* picker = sceneObject().getComponentPtr<GUI_PICKERCOLOR>()) {
        picker->pickedColor = colour;
        picker->Refresh_Swatche(colour);
    }
}

void GUI_TOOLS::CENTRAL_CHOOSE_COLOR(const KES::FxArgs&) {
    auto& current = KES::Pack::STAGEs().main.ACT.CurrentColor;
    auto hsl = KES::COLOR_lib::RGB2HSL(current);
    hsl.L += 0.05f;
    // A lightness of 0.82 goes to 0.87; the next call reaches 0.92 and restarts at 0.1, so
    // repeated clicks cycle through shades of one hue.
    if (hsl.L > 0.9f) hsl.L = 0.1f;
    current = KES::COLOR_lib::HSL2RGB(hsl);
    if (auto* picker = sceneObject().getComponentPtr<GUI_PICKERCOLOR>()) {
        picker->pickedColor = current;
        picker->Refresh_Swatche(current);
    }
}

platform::Routine GUI_TOOLS::LoadColorPicker() {
    // The panel changes only after two frame ends, so the pass that started this routine finishes
    // on its old panel.
    co_await platform::wait::EndOfFrame{};
    co_await platform::wait::EndOfFrame{};
    CentralMenu = 52;
}
