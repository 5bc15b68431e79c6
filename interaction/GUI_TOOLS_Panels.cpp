// The central menu's panels: the main panel of structure tools, selection, camera, labels and
// the standard views. Cells are window-local GUI units, 40 x 40 unless stated.
#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/GuiTextTable.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "gui/GUI_BAR.h"
#include "interaction/GUI_KEYBOARD.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/TOOLS_lib.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"
#include "render/GUI_SCREENSHOT.h"

using KES::HISTOLOGYS_lib::OpacityMode;
using platform::Gui;
using platform::GuiRect;

namespace {

void Label(const GuiRect& r, int text) {
    Gui::label(r, KES::TRANS_lib::GuiText(text), Gui::style("w_cent_butt_label"));
}

const KES::GV_packs::ObjDatArray& InPlay() {
    return KES::Pack::STAGEs().main.GOs.InPlay;
}

} // namespace

// Each tool's drag area is followed at once by its pre-selection check, and panning comes last
// because it depends on the outcome of those checks.
void GUI_TOOLS::MakePanel0(const GuiRect& WindowRect) {
    // The first three go down the left column and the last three down the right: row 1, at y = 50,
    // has 171 on the left and 175 on the right.
    const int texts[] = {170, 171, 172, 173, 175, 174};
    for (int i = 0; i < 3; ++i) {
        Label({0, 10.0f + 40.0f * static_cast<float>(i), 80, 20}, texts[i]);
        Label({200, 10.0f + 40.0f * static_cast<float>(i), 80, 20}, texts[3 + i]);
    }
    MakeCentral({120, 40, 40, 40});
    DragArea(DH_CortadorPlano, WindowRect, {80, 40, 40, 40}, &GUI_TOOLS::Make_DragablArea_CortadorPlano);
    CheckTool_PreSelection(DH_CortadorPlano, mouseTool::orientando_plano);
    DragArea(DH_Coloreando_PRE, WindowRect, {160, 0, 40, 40}, &GUI_TOOLS::Make_DragablArea_Coloreando);
    CheckTool_PreSelection(DH_Coloreando_PRE, mouseTool::coloreando);
    DragArea(DH_Seleccionar, WindowRect, {160, 80, 40, 40}, &GUI_TOOLS::Make_DragablArea_seleccionar_Pre);
    // The structure on which the drag starts decides what the whole drag does: from an unselected
    // one it selects, from a selected one it deselects.
    if (CheckTool_PreSelection(DH_Seleccionar, mouseTool::seleccionando))
        if (auto* keys = sceneObject().getComponentPtr<GUI_KEYBOARD>(); keys && HitStructure())
            keys->SeleccionarUnderMouseAction = !CentralHitPoint->objDat()->AdH._selected;
    if (!KES::Pack::STAGEs().main.ACT.AA.RenderingShortcut && IconButton({160, 40, 40, 40}, TX_Etiquetar))
        CentralMenu = 40;
    MakeOpacityButton({80, 0, 40, 40});
    DragArea(DH_Destruyendo, WindowRect, {80, 80, 40, 40}, &GUI_TOOLS::Make_DragablArea_Destruyendo);
    CheckTool_PreSelection(DH_Destruyendo, mouseTool::destruyendo);
    // The panning area covers the centre cell, so it is offered only while none of the tools has
    // been pre-selected.
    if (PreSelectionMouseTool != mouseTool::nothing) return;
    DragArea(DH_Panning, WindowRect, {120, 40, 40, 40}, &GUI_TOOLS::Make_DragablArea_Panning);
    if (DragStart(DH_Panning)) {
        KES::AA_lib::Set_MouseTool(mouseTool::panning);
        Close_Central();
    }
}

// The icon shows the mode of the structure under the menu. Without a structure TX_OpacityMode
// keeps the icon it had last, and a tap does nothing. Any mode other than pordefecto and opaque
// shares the transparent icon.
void GUI_TOOLS::MakeOpacityButton(const GuiRect& cell) {
    if (HitStructure()) {
        switch (CentralHitPoint->objDat()->AdH._OpacityMode) {
        case OpacityMode::pordefecto:
            TX_OpacityMode = TX_OpacityMode_undefined;
            break;
        case OpacityMode::opaque:
            TX_OpacityMode = TX_OpacityMode_opaque;
            break;
        default:
            TX_OpacityMode = TX_OpacityMode_transparent;
            break;
        }
    }
    if (IconButton(cell, TX_OpacityMode) && HitStructure()) NextOpacityMode();
}

// Needs a structure hit, which MakeOpacityButton has checked. The next mode is worked out from
// that structure alone and then given to the whole selection, so structures that had different
// modes end up with the same one.
void GUI_TOOLS::NextOpacityMode() {
    AddStateOnRelease = true;
    const auto hit = CentralHitPoint->objDat();
    // Steps through the modes by their numbers and wraps after opaque, so opaque has to stay the
    // highest enumerator and the values must have no gaps.
    const int next = static_cast<int>(hit->AdH._OpacityMode) + 1;
    const auto mode =
        next > static_cast<int>(OpacityMode::opaque) ? OpacityMode::pordefecto : OpacityMode(next);
    const auto apply = [mode](KES::ObjDat& od) {
        // The mode is set before the shader is picked, so that the choice is made with the new
        // mode in place.
        od.AdH.Set_OpacityMode(mode);
        od.AdH.Select_Best_Shader();
    };
    // With an empty selection the change stays with the structure hit; ForSelectedOrAll is used
    // only when something is selected.
    if (InPlay().n_selected == 0) {
        apply(*hit);
        return;
    }
    KES::TOOLS_lib::ForSelectedOrAll(apply);
}

// The circle tool starts with a drag, the other icons act on a tap. Inverting everything needs no
// structure under the menu, while inverting similar ones or a single one does nothing without a
// hit.
void GUI_TOOLS::MakePanel10(const GuiRect& WindowRect) {
    Label({0, 50, 80, 20}, 713);
    Label({0, 90, 80, 20}, 714);
    Label({0, 130, 80, 20}, 712);
    DragArea(DH_CircleSelection, WindowRect, {0, 160, 40, 40}, &GUI_TOOLS::Make_DragablArea_CIRCLESELECCION);
    // The gesture grows round the menu's structure: without one it does not start.
    if (DragStart(DH_CircleSelection) && HitStructure()) {
        AddStateOnRelease = true;
        KES::AA_lib::Set_MouseTool(mouseTool::circleselection);
        CircleSelection_Initialize();
        CircleSelectionSize = 0.5f;
        // Fixed once, as the gesture starts: from an unselected structure the circle selects, from
        // a selected one it deselects.
        CircleSelectionAction = !CentralHitPoint->objDat()->AdH._selected;
        Close_Central();
        // The menu has just been closed, so the remaining buttons are neither drawn nor tested in
        // this pass.
        return;
    }
    if (IconButton({80, 40, 40, 40}, TX_Seleccion_Invertir)) {
        AddStateOnRelease = true;
        KES::TOOLS_lib::Invertir_estructuras_Seleccionadas();
        Close_Central();
    }
    if (IconButton({80, 80, 40, 40}, TX_Seleccion_Invertir_Similares) && HitStructure()) {
        AddStateOnRelease = true;
        KES::TOOLS_lib::InvertirSimilares(CentralHitPoint->objDat());
        Close_Central();
    }
    if (IconButton({80, 120, 40, 40}, TX_invertir) && HitStructure()) {
        AddStateOnRelease = true;
        CentralHitPoint->objDat()->AdH.ToogleSelect();
        Close_Central();
    }
    // The count is tested first, so the trash icon is not even drawn while nothing is selected.
    if (InPlay().n_selected > 0 && IconButton({80, 160, 40, 40}, TX_trash)) {
        KES::TOOLS_lib::Deseleccionar_Todo();
        Close_Central();
    }
}

void GUI_TOOLS::MakePanel20() {
    if (IconButton({0, 40, 40, 40}, TX_Screenshot))
        if (auto* shot = sceneObject().getComponentPtr<GUI_SCREENSHOT>()) shot->SCREENSHOT();
    if (IconButton({40, 40, 40, 40}, TX_Camara_ROT)) {
        // The camera movement is a routine that goes on after the menu has closed.
        startRoutine(CARROUSSELL());
        Close_Central();
    }
    // Changes to the panel of standard views and leaves the menu open.
    if (IconButton({80, 40, 40, 40}, TX_Camara_ATR)) CentralMenu = 60;
}

void GUI_TOOLS::MakePanel40() {
    MakeCentral({40, 40, 40, 40});
    auto* stater = sceneObject().getComponentPtr<STATER_Script>();
    if (IconButton({80, 80, 40, 40}, TX_trash)) {
        // Here the state is added before the change, so it holds the labels as they were before
        // being cleared. The new-label button below keeps the same order.
        if (stater) stater->AddState();
        if (LABELS_Script_) LABELS_Script_->Resetar_Labels();
        Close_Central();
    }
    if (IconButton({80, 40, 40, 40}, TX_Etiquetar_NewLabel) && HitStructure()) {
        if (stater) stater->AddState();
        if (LABELS_Script_) LABELS_Script_->SetearLabel(CentralHitPoint);
        if (auto* bar = sceneObject().getComponentPtr<GUI_BAR>()) bar->CheckVisibilities();
        Close_Central();
    }
    const auto& list = KES::Pack::STAGEs().main.LABELs.selectedLL;
    // The list may be null, and the quiz button appears only from five entries upwards.
    if (list && list->count >= 5 && IconButton({80, 0, 40, 40}, TX_Test)) {
        Close_Central();
        if (auto* bar = sceneObject().getComponentPtr<GUI_BAR>()) bar->TOOGLE_GUI_QUIZ({});
    }
}

// The planes picture is drawn once as a background, and the buttons lie over it in a transparent
// style. The middle one, from 44 to 76 both ways, frames the view, and the six around it turn the
// camera.
void GUI_TOOLS::MakePanel60() {
    Gui::box({0, 0, 128, 128}, {}, Gui::style("w_bar_right"));
    Gui::label({-4, -4, 128, 128}, platform::GuiContent(TX_Camara_planes.get()), Gui::style("b_transparent"));
    const auto transparent = Gui::style("b_transparent");
    if (Gui::button({44, 44, 32, 32}, {}, transparent)) FRAME();
    struct Place {
        const GuiIconRef& icon;
        glm::vec2 at;
    };
    // The order must match kCameraViews: index i takes its icon and place from here and its angles
    // from there. With six places, kCameraViews must not grow without an entry being added here.
    const Place places[] = {{TX_Camara_A, {4, 60}}, {TX_Camara_P, {84, 20}}, {TX_Camara_L, {84, 60}},
                            {TX_Camara_R, {4, 20}}, {TX_Camara_T, {44, 0}},  {TX_Camara_B, {44, 88}}};
    for (std::size_t i = 0; i < kCameraViews.size(); ++i)
        if (Gui::button({places[i].at.x, places[i].at.y, 32, 32}, platform::GuiContent(places[i].icon.get()),
                        transparent))
            startRoutine(RotateCamera(kCameraViews[i].yawPitch));
}
