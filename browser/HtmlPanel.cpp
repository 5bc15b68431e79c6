// The page panel: its column and scroll view, the drawing pass over the items, the end-of-item
// rule that keeps only the last clicked item editing, and the add row.
#include "browser/GUI_HTML.h"

#include <memory>

#include "browser/GUI_IMGCREATOR.h"
#include "browser/GUI_TABLEVIEWER.h"
#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/GUI_KEYBOARD.h"
#include "interaction/GV_packs_MOUSE.h"
#include "net/Credentials.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

using KES::HTML_lib::html_item;
using KES::HTML_lib::html_type;
using platform::Gui;
using platform::GuiRect;

namespace {

bool IsDemo() {
    return KES::Pack::USER().CREDS.IsDemo();
}

// "########" on four lines, in every language.
std::string NewText() {
    return "########\n########\n########\n########";
}

} // namespace

// Sets the geometry, then hands the drawing to the scroll view through DH.FxH. The content height
// is the h left by the previous drawing, so the scroll range follows a change of the page one pass
// later.
void GUI_HTML::Make_MAIN(const GuiRect& W) {
    editmode = !IsDemo();
    const float c = std::min(W.width, 960.0f);
    // Centres a column of at most 960: a window 1200 wide gives x 120 and width 960, one 800 wide
    // gives x 0 and width 800.
    DH_BOX = {W.width / 2 - c / 2, 0, c, W.height};
    DH.RECT_EXT = {10, 0, c + 10, W.height + 20};
    DH.RECT_int = {0, 0, c + 10 - 30, h};
    // DH_BOX is relative to W, so the origin of W is added here.
    DH.RECT_ACTIVE = {W.x + DH_BOX.x, W.y + DH_BOX.y, c - 40, W.height - 20};
    // Made once and kept for later passes. It holds a bare pointer to this panel, so the handler
    // must not be called after the panel is gone.
    if (!DH.FxH)
        DH.FxH = std::make_shared<KES::FxHandler>([this](const KES::FxArgs&) { Make_DragableArea_HTML(); });
    auto* gui = controller();
    if (!gui) return;
    Gui::beginGroup(DH_BOX);
    gui->DraggableScrollView(DH);
    Gui::endGroup();
}

// h is the running position down the page: it starts at 0, each drawing function adds the height
// it used, and the final value is the content height for the next Make_MAIN. A page that begins
// with a text starts 30 lower.
void GUI_HTML::Make_DragableArea_HTML() {
    const float CW = DH.RECT_int.width;
    h = 0;
    w = 0;
    if (!fw) return;
    // Drawing may change the page (OK on an empty label removes a point): walk a copy.
    const auto items = fw->items;
    if (!items.empty() && items[0] && items[0]->type == html_type::text) h = 30;
    for (const auto& item : items) {
        if (!item) continue;
        item->relativeH = h;
        switch (item->type) {
        case html_type::text:
            DrawText(item, CW);
            break;
        case html_type::image:
            DrawImage(item, CW);
            break;
        case html_type::table:
            DrawTable(item, CW);
            break;
        // These take no height, but still pass through EndOfItem below.
        case html_type::link:
        case html_type::undefined:
            break;
        }
        // Runs after the item is drawn, so an item clicked in this pass is already the last
        // clicked one and keeps its editing. An edited item further up has been passed by then and
        // closes on the next pass.
        EndOfItem(*item);
    }
    h += 50;
    if (IsDemo() || !editmode) return;
    AddRow(CW);
    h += 100;
}

// Three buttons of 24, set 30 apart around the middle of the column. New items go into fw->items
// while the caller walks a copy, so they are first drawn on the next pass. fw must be set, which
// the caller checks.
void GUI_HTML::AddRow(float CW) {
    w_top = DH.RECT_int.x + CW / 2 - 45;
    const auto& plain = Gui::style("b_transparent");
    if (Gui::button({w_top, h, 24, 24}, Gui::icon("gui_image_16"), plain)) {
        ScrollToEnd();
        // No undo state here, because no item exists until a picture is chosen; null says that no
        // present item is meant.
        PrepareToAddImage(nullptr);
    }
    w_top += 30;
    if (Gui::button({w_top, h, 24, 24}, Gui::icon("gui_font_16"), plain)) {
        auto item = std::make_shared<html_item>(html_type::text);
        item->text.SetAllMsg(NewText());
        item->textsize = KES::HTML_lib::html_textsize::h2;
        fw->items.push_back(item);
        ScrollToEnd();
        AddUndoState();
    }
    w_top += 30;
    if (Gui::button({w_top, h, 24, 24}, Gui::icon("gui_table_16"), plain)) {
        auto item = std::make_shared<html_item>(html_type::table);
        // The table is made 20 narrower than the column: 920 for a column of 940.
        item->table = std::make_shared<KES::TABLE_lib::ATLAS_Table>(static_cast<int>(CW - 20));
        item->edit = 100;
        fw->items.push_back(item);
        ScrollToEnd();
        AddUndoState();
    }
}

// Closes the editing of an item unless it is the last clicked one in edit mode. The undo state is
// added only when edit was still set, so leaving an editor adds one state and not one per pass.
void GUI_HTML::EndOfItem(html_item& item) {
    if (editmode && lastitemclicked == item.Key()) return;
    if (item.edit != 0) AddUndoState();
    item.edit = 0;
}

// The two fields go together: selectedItem holds the item itself, and the key is what EndOfItem
// compares to decide who may go on editing.
void GUI_HTML::Clicked(const ItemPtr& item) {
    selectedItem = item;
    lastitemclicked = item->Key();
}

void GUI_HTML::OpenItemMenu(float dx) {
    // A press that scrolled the page must not open a menu as well.
    if (DH.LAST_dragging) return;
    auto* gui = controller();
    if (!gui || !gui->GUI_CURSOR_Script) return;
    gui->GUI_CURSOR_Script->ShowCentralMenu(KES::Pack::MOUSE().current_Screen + glm::vec2(dx, 0), 300);
}

// The longer of the current and the last left press counts, so a press that has just ended still
// qualifies. 0.5 is long, exactly 0.4 is not.
bool GUI_HTML::LongOrRight() {
    const auto& mouse = KES::Pack::MOUSE();
    return std::max(mouse.LeftTimePressed, mouse.Last_LeftTimePressed) > 0.4f || mouse.LAST_RightPressed ||
           mouse.RightPressed;
}

// Both scroll values are set together. The height is the one Make_MAIN stored before this pass, so
// it does not yet include an item added just now.
void GUI_HTML::ScrollToEnd() {
    DH.ScrollV2_searched.y = DH.RECT_int.height;
    DH.ScrollV2.y = DH.RECT_int.height;
}

void GUI_HTML::AddUndoState() {
    if (auto stater = sceneObject().getComponent<STATER_Script>()) stater->AddState(false);
}

GUI_CONTROLLER* GUI_HTML::controller() {
    return sceneObject().getComponentPtr<GUI_CONTROLLER>();
}

void GUI_HTML::PrepareToAddImage(ItemPtr onItem) {
    // Set before the gallery is looked up, so the selection changes even when the gallery cannot
    // be opened.
    selectedItem = std::move(onItem);
    auto gallery = sceneObject().getComponent<GUI_IMGCREATOR>();
    auto windows = sceneObject().getComponent<GUI_EXTENSION>();
    if (!gallery || !windows) return;
    // The gallery keeps the callback: a weak reference, or the two would keep each other alive.
    const std::weak_ptr<GUI_IMGCREATOR> weak = gallery;
    gallery->Load_GalleryInterface(&windows->IF_EXT_HTML_easy, KES::GUI_lib::GUIStep::dissection,
                                   KES::FxHandler::Callback([weak](const KES::FxArgs& e) {
                                       if (const auto g = weak.lock()) g->AT_To_HTML(e);
                                   }));
}

// Draws the undo button and goes back one state on a press or on ESC. With nothing to undo there
// is no button, and ESC is not asked for.
void GUI_HTML::MakeBACK(const GuiRect& WindowRect) {
    auto stater = sceneObject().getComponent<STATER_Script>();
    if (!stater || !stater->CanUndo()) return;
    auto keyboard = sceneObject().getComponent<GUI_KEYBOARD>();
    const bool pressed =
        Gui::button({WindowRect.width - 40, 0, 40, 40}, Gui::icon("UIBut_UNDO"), Gui::style("b_transparent"));
    // The button has been drawn by now whatever the keyboard says; ESC is checked only when the
    // button was not pressed.
    if (!pressed && !(keyboard && keyboard->CheckESC())) return;
    if (keyboard) keyboard->ListenESC_counter = 0;
    if (auto bar = sceneObject().getComponent<GUI_BAR>()) bar->Set_EasyInterface(nullptr);
    stater->PrevState();
}

// Opens the browser once a composition has finished loading. It must be started before the loading
// step begins, or it waits for the next one, and the controller must outlive the wait.
platform::Routine GUI_HTML::OpenBrowserOnBack() {
    using Step = KES::GUI_lib::GUIStep;
    auto* gui = controller();
    if (!gui) co_return;
    // Waits for loading to begin. Without this loop the next one would end at once, since the step
    // has not changed yet.
    while (gui->GetCurrentStep() != Step::loading_composition)
        co_await platform::wait::NextFrame{};
    while (gui->GetCurrentStep() == Step::loading_composition)
        co_await platform::wait::NextFrame{};
    if (auto bar = sceneObject().getComponent<GUI_BAR>()) bar->TOOGLE_GUI_BROWSER(KES::FxArgs());
}
