// The central menu's drawing cycle: the panel of the pass, then the press-and-drag tool
// pre-selection, which a drag onto the menu's centre turns into the current tool.
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"

#include <memory>

using KES::AA_lib::mouseStep;
using platform::Gui;
using platform::GuiRect;

// Draws one pass of the central menu and turns a press-and-drag on a tool area into the current
// tool. The panel chosen by CentralMenu sets up its drag areas, and a pressed one can claim the
// pre-selection that the whole menu shares. That claim outlasts a pass only while the left button
// is dragging. After the panel, a drag that is near the menu's centre, or a tool that accepts all
// directions, commits the claim and closes the menu. Peers must be found first, because the drag
// areas are drawn through the controller.
void GUI_TOOLS::MakeCENTRALCONTENTS(const GuiRect& WindowRect) {
    FindPeers();
    // Must run before the panels: they refuse a new claim while an old one stands, so one left by
    // a finished drag would block the next.
    if (KES::Pack::STAGEs().main.ACT.AA.LeftMouseStep != mouseStep::dragging)
        PreSelectionMouseTool = mouseTool::nothing;
    switch (CentralMenu) {
    case 0:
        MakePanel0(WindowRect);
        break;
    case 10:
        MakePanel10(WindowRect);
        break;
    case 20:
        MakePanel20();
        break;
    case 30:
        MakePanel30(WindowRect);
        break;
    case 40:
        MakePanel40();
        break;
    case 52:
        MakePanel52(WindowRect);
        break;
    case 60:
        MakePanel60();
        break;
    case 300:
        MakePanel300(WindowRect);
        break;
    case 400:
        MakePanel400(WindowRect);
        break;
    default:
        break;
    }
    if (PreSelectionMouseTool == mouseTool::nothing) return;
    auto* bar = sceneObject().getComponentPtr<GUI_BAR>();
    const glm::vec2 centre = bar ? bar->CentralFX_center : glm::vec2(0.0f);
    // A pointer 12 pixels across and 16 down from the centre is exactly 20 away and does not
    // commit yet; any closer does. Without a bar the centre falls back to the screen origin.
    if (glm::length(KES::Pack::MOUSE().current_Screen - centre) >= 20.0f &&
        !PreSelectionMouseTool_AllDirections)
        return;
    KES::AA_lib::Set_MouseTool(PreSelectionMouseTool);
    PreSelectionMouseTool = mouseTool::nothing;
    Close_Central();
}

void GUI_TOOLS::MakeCentral(const GuiRect& CentralRect) {
    const bool dragging = KES::Pack::STAGEs().main.ACT.AA.LeftMouseStep == mouseStep::dragging &&
                          PreSelectionMouseTool != mouseTool::nothing;
    // Centres the 40 x 40 picture: a rectangle at x 100 with width 200 puts it at 180.
    const GuiRect r{CentralRect.x + CentralRect.width / 2 - 20, CentralRect.y + CentralRect.height / 2 - 20,
                    40, 40};
    Gui::drawTexture(r, (dragging ? TX_Central_dragging : TX_Central).get());
}

void GUI_TOOLS::Close_Central() {
    if (auto* bar = sceneObject().getComponentPtr<GUI_BAR>()) {
        bar->SetCentralFX(GUI_BAR::NOTHING_CENT);
        bar->CheckVisibilities();
    }
    if (auto* gui = sceneObject().getComponentPtr<GUI_CONTROLLER>()) gui->unfocus = true;
}

bool GUI_TOOLS::CheckTool_PreSelection(DragHelper& DH, mouseTool newTool, bool AllDirecctions) {
    const mouseStep step = KES::Pack::STAGEs().main.ACT.AA.LeftMouseStep;
    const bool pressed =
        step == mouseStep::startpressing || step == mouseStep::pressing || step == mouseStep::dragging;
    // The first area to claim wins; later ones get false until the claim is cleared, so a drag
    // crossing other cells keeps its tool.
    if (!pressed || !DH.MouserOverActArea || PreSelectionMouseTool != mouseTool::nothing) return false;
    PreSelectionMouseTool = newTool;
    PreSelectionMouseTool_AllDirections = AllDirecctions;
    return true;
}

void GUI_TOOLS::Separador(float& y, float width) {
    y += 5;
    Gui::box({10, y, width - 20, 5}, {}, Gui::style("w_cent_buttrow"));
    y += 10;
}

void GUI_TOOLS::MakeBack(int backMenu, float offset_x, float offset_y) {
    const GuiRect r{offset_x + 40, offset_y + 40, 40, 40};
    // During a pre-selection the back cell becomes the drop marker and its click is ignored, so
    // releasing there cannot change the panel.
    if (PreSelectionMouseTool != mouseTool::nothing) {
        (void)IconButton(r, TX_DraggingInd_CENTRAL);
        return;
    }
    if (IconButton(r, TX_centralback)) CentralMenu = backMenu;
}

bool GUI_TOOLS::HitStructure() const {
    return CentralHitPoint && !CentralHitPoint->NULL_hit && CentralHitPoint->objDat();
}

void GUI_TOOLS::DragArea(DragHelper& DH, const GuiRect& WindowRect, const GuiRect& cell,
                         void (GUI_TOOLS::*content)(const KES::FxArgs&)) {
    DH.RECT_EXT = cell;
    DH.RECT_int = {0, 0, 39, 39};
    // The active rectangle is the cell moved by the window's origin: a cell at (80, 0) in a window
    // at (300, 200) is tested at (380, 200).
    DH.RECT_ACTIVE = {WindowRect.x + cell.x, WindowRect.y + cell.y, cell.width, cell.height};
    // The handler is created once per area and refilled on each call, so the area can change its
    // content without a new object.
    if (!DH.FxH) DH.FxH = std::make_shared<KES::FxHandler>();
    if (content)
        DH.FxH->set([this, content](const KES::FxArgs& e) { (this->*content)(e); });
    else
        DH.FxH->clear();
    if (auto* gui = GUI_CONTROLLER_Script) gui->DraggableScrollView(DH);
}

bool GUI_TOOLS::IconButton(const GuiRect& cell, const GuiIconRef& icon, const char* style) {
    return Gui::button(cell, platform::GuiContent(icon.get()), Gui::style(style));
}
