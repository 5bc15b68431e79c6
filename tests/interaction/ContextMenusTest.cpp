// The central menu as the context menu of page items (panel 300) and browser items (panel 400):
// its rows by item, the height left for the window, and what the rows do.
#include "CutScene.h"

#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HTML.h"
#include "browser/HtmlPage.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {

namespace HTML = KES::HTML_lib;
using KES::BROWSER_lib::bw_edicion;
using KES::BROWSER_lib::bw_item;
using KES::BROWSER_lib::bw_item_tipo;

// Adds the page and browser GUIs to the scene. The tests select an item in one of them, open the
// central menu as panel 300 or 400, find rows by their place in the window and tap them, then look
// at the item and its list.
class ContextMenus : public CutScene {
  protected:
    void SetUp() override {
        CutScene::SetUp();
        auto* gui = platform::Scene::current().find("GUI");
        html = gui->addComponent<GUI_HTML>().get();
        browser = gui->addComponent<GUI_BROWSER>().get();
        // The controller gets both components before any menu is opened, as the panels work on the
        // items selected in them.
        controller->GUI_HTML_Script = html;
        controller->GUI_BROWSER_Script = browser;
    }
    // Builds a page that holds just this item and selects it. The list, the selection and the
    // returned pointer share one object, so a test sees through its own pointer what a row
    // changed.
    std::shared_ptr<HTML::html_item> PageItem(HTML::html_type type, int pictures = 0,
                                              HTML::html_align textpos = HTML::html_align::center) {
        auto item = std::make_shared<HTML::html_item>(type);
        item->textpos = textpos;
        for (int i = 0; i < pictures; ++i)
            item->img.push_back({"p" + std::to_string(i), std::make_shared<platform::Texture>(4, 4)});
        html->fw->items = {item};
        html->selectedItem = item;
        return item;
    }
    // The button of the central window's last pass placed at (x, y) in the menu, or nullptr.
    const platform::GuiRecord* RowAt(float y, float x = 0) const {
        // Positions are compared exactly, in the window's own coordinates. The result points into
        // the records of the last pass, so the tests look a row up again once new passes have run.
        for (const auto& r : LastPass().controls)
            if (r.windowId == GUI_BAR::window_number_cent && r.kind == platform::GuiControlKind::Button &&
                r.rect.x == x && r.rect.y == y)
                return &r;
        return nullptr;
    }
    void Tap(const platform::GuiRecord& row) {
        const auto c = row.screen.center();
        // The screen centre is measured from the top and the script from the bottom, hence the
        // subtraction. The text is complete before anything is played, because the row's record
        // belongs to a pass that is about to be followed by others.
        const std::string at =
            std::to_string(static_cast<int>(c.x)) + " " + std::to_string(kHeight - static_cast<int>(c.y));
        // One pass runs with the pointer resting on the row before the click, and one after it so
        // that the effect of the click is drawn.
        PlayText("move " + at + "\nnext\nclick " + at + "\nnext");
    }
    GUI_HTML* html = nullptr;
    GUI_BROWSER* browser = nullptr;
};

TEST_F(ContextMenus, EachItemKindLeavesItsMenusHeight) {
    struct PageRow {
        const char* what;
        HTML::html_type type;
        int pictures;
        HTML::html_align textpos;
        float height;
    };
    // The heights differ by whole rows of 30. Text aligned left has an indent row that centred
    // text lacks, 240 against 210, and a second picture adds 30 in the same way.
    for (const auto& r : {PageRow{"text left", HTML::html_type::text, 0, HTML::html_align::left, 240},
                          PageRow{"text centred", HTML::html_type::text, 0, HTML::html_align::center, 210},
                          PageRow{"one picture", HTML::html_type::image, 1, HTML::html_align::center, 210},
                          PageRow{"two pictures", HTML::html_type::image, 2, HTML::html_align::center, 240},
                          PageRow{"table", HTML::html_type::table, 0, HTML::html_align::center, 150},
                          PageRow{"link", HTML::html_type::link, 0, HTML::html_align::center, 120}}) {
        SCOPED_TRACE(r.what);
        PageItem(r.type, r.pictures, r.textpos);
        OpenMenu(300, KES::HITTING_lib::EmptyHit());
        EXPECT_EQ(tools->context_menu_h, r.height);
    }
    struct BrowserRow {
        const char* what;
        bw_item_tipo tipo;
        bw_edicion edicion;
        bool downloading;
        float height;
    };
    KES::GV::get().STAGEs.main.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
    // A full item loses 30 while it downloads, 180 to 150, and a downloading item without the full
    // edition has 30 less again, 120.
    for (const auto& r : {BrowserRow{"full composition", bw_item_tipo::F, bw_edicion::FULL, false, 180},
                          BrowserRow{"local album", bw_item_tipo::G, bw_edicion::OFFLINE, false, 90},
                          BrowserRow{"downloading", bw_item_tipo::F, bw_edicion::NO, true, 120},
                          BrowserRow{"downloading, full", bw_item_tipo::F, bw_edicion::FULL, true, 150}}) {
        SCOPED_TRACE(r.what);
        auto item = std::make_shared<bw_item>();
        item->tipo = r.tipo;
        item->edicion = r.edicion;
        item->waiting2img = r.downloading;
        browser->selectedItem = item;
        OpenMenu(400, KES::HITTING_lib::EmptyHit());
        EXPECT_EQ(tools->context_menu_h, r.height);
    }
}

TEST_F(ContextMenus, PicturesShowAsThumbnailsSizedByTheirCount) {
    // The expected sides agree with 120 pixels shared by the count, cut to whole pixels and held
    // at 30: 5 pictures give 24, 7 give 17 and 2 give 30, not 60.
    for (const auto& [count, side] : {std::pair{5, 24.f}, {7, 17.f}, {2, 30.f}}) {
        SCOPED_TRACE(count);
        PageItem(HTML::html_type::image, count);
        OpenMenu(300, KES::HITTING_lib::EmptyHit());
        int thumbnails = 0;
        // Filtering by window and by kind keeps textures drawn by other windows out of the count.
        for (const auto& c : LastPass().controls)
            if (c.windowId == GUI_BAR::window_number_cent && c.kind == platform::GuiControlKind::Texture) {
                EXPECT_EQ(c.rect.width, side);
                ++thumbnails;
            }
        EXPECT_EQ(thumbnails, count);
    }
}

TEST_F(ContextMenus, TextRowsStepSizeAlignmentAndIndentAndPasteAddsAFreshCopy) {
    auto item = PageItem(HTML::html_type::text, 0, HTML::html_align::left);
    // Both values start where their step wraps: one tap takes h1 to h5 and an indent of 5 to 0.
    item->textsize = HTML::html_textsize::h1;
    item->tab = 5;
    OpenMenu(300, KES::HITTING_lib::EmptyHit());
    Frames(2);                     // the window takes the menu's height from the pass after it is drawn
    for (float y : {30.f, 90.f}) { // text size, indent
        const auto* row = RowAt(y);
        ASSERT_NE(row, nullptr) << y;
        Tap(*row);
    }
    EXPECT_EQ(item->textsize, HTML::html_textsize::h5);
    EXPECT_EQ(item->tab, 0);
    // Set directly on the item, then one pass is drawn so that the row is looked up in a menu that
    // knows the new alignment. The tap moves right on to center.
    item->textpos = HTML::html_align::right;
    Frames(1);
    Tap(*RowAt(60)); // alignment
    EXPECT_EQ(item->textpos, HTML::html_align::center);

    // The earlier taps may have asked for snapshots too, so the paste is measured against the
    // count at this moment.
    const auto snapshots = stater->Requested;
    // The alignment row starts at 60 and is 30 high, and the separator takes 15, so 60 + 30 + 15 =
    // 105. This holds because the text is now centred and the indent row at 90 is gone.
    constexpr float kCopyRow = 105; // after the alignment row and a separator
    Frames(1);
    ASSERT_NE(RowAt(kCopyRow, 64), nullptr);
    Tap(*RowAt(kCopyRow, 64)); // Paste
    EXPECT_EQ(html->fw->items.size(), 1u) << "nothing copied: nothing added";
    EXPECT_EQ(stater->Requested, snapshots + 1) << "the snapshot is taken all the same";
    // The clipboard holds the item itself, not a copy, so the checks below matter: pasting must
    // create a new object and leave this one alone.
    html->CopyPasteBackup = item;
    // Pasting twice shows that each paste makes its own object. Had the same copy been inserted
    // again, the list would hold one item in two places.
    for (int paste = 0; paste < 2; ++paste) {
        OpenMenu(300, KES::HITTING_lib::EmptyHit());
        Frames(2);
        Tap(*RowAt(kCopyRow, 64));
    }
    ASSERT_EQ(html->fw->items.size(), 3u);
    EXPECT_NE(html->fw->items[1], item);
    EXPECT_NE(html->fw->items[1], html->fw->items[2]);
    // The key must differ as well, since two items with one key could not be told apart by it.
    EXPECT_NE(html->fw->items[1]->Key(), item->Key());
    html->fw->items[1]->textsize = HTML::html_textsize::h2;
    EXPECT_EQ(item->textsize, HTML::html_textsize::h5) << "the original keeps its size";
}

TEST_F(ContextMenus, DeleteAsksForConfirmationAfterFiftyPassesForAHundred) {
    auto item = std::make_shared<bw_item>();
    item->tipo = bw_item_tipo::G;
    browser->selectedItem = item;
    OpenMenu(400, KES::HITTING_lib::EmptyHit());
    Frames(2);
    // The swap row takes 30 and the two separators 15 each, which puts the delete row at 60.
    constexpr float kDeleteRow = 60; // after the swap row and two separators
    ASSERT_NE(RowAt(kDeleteRow), nullptr);
    Tap(*RowAt(kDeleteRow));
    // The first tap deletes nothing and starts a countdown. Its length is the 50 passes without a
    // button plus the 100 with the confirmation, about 150, and the tap's own passes have already
    // used a few.
    EXPECT_GT(item->prepared_for_deletion_counter, 140.f);
    int empty = 0, confirming = 0;
    // The limit of 200 ends the loop even if the countdown never reaches zero; the checks after it
    // would then fail instead of the test hanging.
    for (int pass = 0; pass < 200 && item->prepared_for_deletion_counter > 0; ++pass) {
        Frames(1);
        // During the first part of the countdown there is no button at this place, so a quick
        // second tap cannot confirm by accident.
        if (RowAt(kDeleteRow))
            ++confirming;
        else
            ++empty;
    }
    // The tolerance of 3 absorbs the passes that the tap itself ran before the counting began.
    EXPECT_NEAR(empty, 50, 3);
    EXPECT_NEAR(confirming, 100, 3);
    Frames(1);
    EXPECT_TRUE(RowAt(kDeleteRow)) << "then the row is back to its first state";
    EXPECT_EQ(item->prepared_for_deletion_counter, 0.f);
}

TEST_F(ContextMenus, PageRowsMoveTheItemUpAndDownAddAPointAndDelete) {
    // The delete row at 180 is 30 high and ends at 210, the height expected above for an item with
    // one picture.
    constexpr float kOrderRow = 150, kDeleteRow = 180; // after a picture's rows, copy and paste
    struct Row {
        const char* what;
        float x, y;
        // In terms of the starting places, {1, 0, 2} means that the middle item now comes first,
        // and {0, 2} that it is gone.
        std::vector<int> order; // the page's items afterwards, by their place before
        bool closes;
    };
    for (const auto& r :
         {Row{"up", 0, kOrderRow, {1, 0, 2}, false}, Row{"down", 90, kOrderRow, {0, 2, 1}, false},
          Row{"add a point", 0, 30, {0, 1, 2}, false}, Row{"delete", 0, kDeleteRow, {0, 2}, true}}) {
        SCOPED_TRACE(r.what);
        // A new item for each case, so a point or a move from one case does not reach the next.
        auto item = PageItem(HTML::html_type::image, 1);
        std::vector<std::shared_ptr<HTML::html_item>> before{
            std::make_shared<HTML::html_item>(HTML::html_type::text), item,
            std::make_shared<HTML::html_item>(HTML::html_type::text)};
        // The neighbours have different heights, so the scroll distance reveals which of them the
        // item passed.
        before[0]->relativeRect.height = 40;
        before[2]->relativeRect.height = 70;
        // Replaces the page of one item from PageItem. The selection still points at the same
        // item, now in the middle, so it can move both ways.
        html->fw->items = before;
        // The scroll position and its searched value start out equal, so a difference after the
        // tap comes from the row.
        html->DH.ScrollV2 = html->DH.ScrollV2_searched = {0, 500};
        OpenMenu(300, KES::HITTING_lib::EmptyHit());
        Frames(2);
        const auto snapshots = stater->Requested;
        const auto* row = RowAt(r.y, r.x);
        ASSERT_NE(row, nullptr);
        Tap(*row);
        // The expected list holds the same shared pointers, so the comparison is by identity: an
        // item replaced by an equal copy would fail.
        std::vector<std::shared_ptr<HTML::html_item>> expected;
        for (int i : r.order)
            expected.push_back(before[static_cast<std::size_t>(i)]);
        EXPECT_EQ(html->fw->items, expected);
        EXPECT_EQ(stater->Requested, snapshots + 1) << "each change is an undo step";
        EXPECT_EQ(item->img_points.size(), std::string(r.what) == "add a point" ? 1u : 0u);
        // The list scrolls by the neighbour's height, so the item stays under the finger.
        const float scrolled = std::string(r.what) == "up"     ? -40.f
                               : std::string(r.what) == "down" ? 70.f
                                                               : 0.f;
        // Moving up takes off the 40 of the item above, leaving 460, and moving down adds the 70
        // of the one below, giving 570. The other two rows leave 500.
        EXPECT_EQ(html->DH.ScrollV2.y, 500 + scrolled);
        EXPECT_EQ(!bar->CentralMenuOpen(), r.closes);
    }
}

TEST_F(ContextMenus, BrowserRowsReplaceAfterConfirmationReorderAndMove) {
    // The stage type is global and outlives the scene's objects, so the end of this test sets it
    // back to undefined.
    KES::GV::get().STAGEs.main.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
    auto page = std::make_shared<KES::BROWSER_lib::bw_framework>();
    page->url = "bwm=7";
    page->item_id = "7";
    page->interfaz = KES::BROWSER_lib::bw_framework_interfaz::browser;
    page->additemto = KES::BROWSER_lib::bw_additemto::offline;
    browser->fw = page;
    browser->interfaz = page->interfaz;
    // Each row is tried on a new item in a newly opened menu, because the reorder and move rows
    // close the menu and a countdown left on an old item would change its rows. The item is
    // returned so that the test can compare it by identity.
    const auto open = [&] {
        auto item = std::make_shared<bw_item>();
        item->id = "3";
        item->tipo = bw_item_tipo::F;
        item->edicion = bw_edicion::FULL;
        browser->selectedItem = item;
        OpenMenu(400, KES::HITTING_lib::EmptyHit());
        Frames(2);
        return item;
    };
    // A row takes 30 and a separator 15, so reorder follows replace at 30 + 45 = 75 and move
    // follows at 75 + 45 = 120.
    constexpr float kReplaceRow = 30, kReorderRow = 75, kMoveRow = 120;

    auto item = open();
    ASSERT_NE(RowAt(kReorderRow), nullptr);
    Tap(*RowAt(kReorderRow));
    EXPECT_TRUE(browser->show_swap_indicator);
    EXPECT_EQ(browser->item_to_swap, item) << "the next card pressed takes its place";
    EXPECT_FALSE(bar->CentralMenuOpen());
    // The swap stays pending after the menu closes. Clearing it keeps the rest of the test from
    // running with a card still waiting for its new place.
    browser->show_swap_indicator = false;

    item = open();
    ASSERT_NE(RowAt(kMoveRow), nullptr);
    Tap(*RowAt(kMoveRow));
    EXPECT_EQ(browser->MoveITEM_returnurl, "bwm=7") << "the parent choice is asked for; back here after";
    EXPECT_FALSE(bar->CentralMenuOpen());

    // Replace asks first: its row turns into a timer, then into the confirmation.
    item = open();
    ASSERT_NE(RowAt(kReplaceRow), nullptr);
    Tap(*RowAt(kReplaceRow));
    EXPECT_GT(item->prepared_for_sustitution_counter, 140.f);
    int passes = 0;
    // Passes are counted until a button is back at the row. The limit of 200 stops the wait if it
    // never returns, and the assertion below then ends the test.
    for (; passes < 200 && !RowAt(kReplaceRow); ++passes)
        Frames(1);
    EXPECT_NEAR(passes, 50, 3);
    ASSERT_NE(RowAt(kReplaceRow), nullptr);
    // Checked just before the second tap: the first one has only started the countdown and has not
    // handed the item over.
    EXPECT_TRUE(browser->createitem_data != item);
    // The row is looked up again because the button there is now the confirmation, not the one
    // tapped first.
    Tap(*RowAt(kReplaceRow));
    EXPECT_EQ(browser->createitem_data, item) << "the item is sent again with the scene on screen";
    EXPECT_FALSE(bar->CentralMenuOpen());
    KES::GV::get().STAGEs.main.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::undefined;
}

} // namespace
} // namespace atlas::test
