// The table panel: its back, padlock and edit buttons, the scroll view of its table, and the
// choice between the narrow and the wide layout.
#include "browser/GUI_TABLEVIEWER.h"

#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/GUI_KEYBOARD.h"
#include "net/Credentials.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

using platform::Gui;
using platform::GuiRect;

// Gives the panel a table from the start, before SetCurrentTable is called.
void GUI_TABLEVIEWER::onCreate() {
    NewTable();
}

void GUI_TABLEVIEWER::NewTable() {
    CurrentTable = std::make_shared<KES::TABLE_lib::ATLAS_Table>(200);
}

// A null table leaves the present one in place, so passing null is a way to read the current
// table.
GUI_TABLEVIEWER::TablePtr GUI_TABLEVIEWER::SetCurrentTable(TablePtr table) {
    if (table) CurrentTable = std::move(table);
    return CurrentTable;
}

// Leaves editing as well as the panel, so the next visit starts in viewing. The bar's window is
// changed only when both the bar and its windows exist.
void GUI_TABLEVIEWER::Return() {
    EditingTable = false;
    if (auto* c = controller()) c->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
    auto bar = sceneObject().getComponent<GUI_BAR>();
    auto windows = sceneObject().getComponent<GUI_EXTENSION>();
    if (bar && windows) bar->Set_ExtensionInterface(&windows->IF_EXT_BROWSER);
}

// Draws one pass of the panel: the back button, then the padlock or the edit button, then the
// scroll view, which calls back into Make_DragableArea_TABLE for the table itself.
void GUI_TABLEVIEWER::MakeCONTENTs(const GuiRect& WindowRect) {
    const float W = WindowRect.width, H = WindowRect.height;
    // Editing has no other way out, so the back button and Escape stay while editing.
    auto keyboard = sceneObject().getComponent<GUI_KEYBOARD>();
    // Beside the folded left bar's menu button, which is drawn over the panel's corner.
    auto bar = sceneObject().getComponent<GUI_BAR>();
    // The bar's edge is in screen coordinates and the button's in panel ones, hence the
    // subtraction. A folded bar ending at 50 beside a panel starting at 0 puts the button at 54;
    // without a folded bar it stays at 10.
    float backX = 10;
    if (bar && bar->LeftBarHidden)
        backX = std::max(backX, bar->LEFT_windowRectangle.xMax() - WindowRect.x + 4);
    const bool back = Gui::button({backX, 10, 32, 32}, Gui::icon("gui_prev"), Gui::style("b_transparent"));
    if (back || (keyboard && keyboard->CheckESC())) {
        if (keyboard) keyboard->ListenESC_counter = 0;
        Return();
        return;
    }
    // A stage with anticopy shows a closed padlock, which is a label and cannot be pressed, in
    // place of the edit button.
    if (KES::Pack::STAGEs().main.anticopy) {
        Gui::label({W - 42, 10, 32, 32}, Gui::icon("gui_anticopy_closed"), Gui::style("b_transparent"));
    } else if (!KES::Pack::USER().CREDS.IsDemo() && !EditingTable) {
        if (Gui::button({60, 10, 32, 32}, Gui::icon("gui_editbutt"), Gui::style("b_transparent")))
            EditingTable = true;
    }
    DH.RECT_EXT = {10, 50, W - 20, H - 65};
    // panelHeight_ comes from the last time the table was drawn, so a change of height reaches the
    // scroll view one pass later.
    DH.RECT_int = {0, 0, DH.RECT_EXT.width * zoom2 - 40, panelHeight_};
    // Unlike the two rectangles above, this one is offset by the window's own position.
    DH.RECT_ACTIVE = {WindowRect.x + 10, WindowRect.y + 50, DH.RECT_EXT.width - 40, DH.RECT_EXT.height - 20};
    // Made once and kept for later passes. It captures this as a plain pointer, so it must not be
    // called after the component is gone.
    if (!DH.FxH)
        DH.FxH = std::make_shared<KES::FxHandler>([this](const KES::FxArgs&) { Make_DragableArea_TABLE(); });
    if (auto* c = controller()) c->DraggableScrollView(DH);
}

void GUI_TABLEVIEWER::Make_DragableArea_TABLE() {
    if (!CurrentTable) return;
    auto* c = controller();
    const int width = static_cast<int>(DH.RECT_int.width);
    // The narrow layout has no text areas, so editing stays wide on any screen. In viewing, a
    // corrected width of 999 is narrow and 1000 is wide.
    if (!EditingTable && c && c->ScreenWidthCorrected < 1000)
        showInterface_MOBILE(*CurrentTable, width);
    else
        showInterface(*CurrentTable, 0, width, 0, {});
    panelHeight_ = CurrentTable->h;
}

void GUI_TABLEVIEWER::showInterface(KES::TABLE_lib::ATLAS_Table& table, int, int width, int,
                                    const std::string&) {
    // A hidden table keeps its old h, and so the panel keeps its old scroll height.
    if (!table.isVisible) return;
    table.GUI_TABLE_title = &Gui::style("h1_center");
    table.GUI_TABLE_Th = &Gui::style("h3_center");
    table.GUI_TABLE_Tr = &Gui::style("h4_center");
    table.w = static_cast<float>(width);
    DrawTableAt(table, EditingTable, "TABLEVIEWER");
}

void GUI_TABLEVIEWER::AddUndoState() {
    if (auto stater = sceneObject().getComponent<STATER_Script>()) stater->AddState(false);
}

// A plain pointer that owns nothing: use it within the call and do not store it.
GUI_CONTROLLER* GUI_TABLEVIEWER::controller() {
    return sceneObject().getComponent<GUI_CONTROLLER>().get();
}

// Null without a controller, which makes DrawTableAt fall back to viewing.
GUI_TRANSEDITOR* GUI_TABLEVIEWER::editor() {
    auto* c = controller();
    return c ? c->GUI_TRANSEDITOR_Script : nullptr;
}
