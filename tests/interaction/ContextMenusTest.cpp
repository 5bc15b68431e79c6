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

class ContextMenus : public CutScene {
  protected:
    void SetUp() override {
        CutScene::SetUp();
        auto* gui = platform::Scene::current().find("GUI");
        html = gui->addComponent<GUI_HTML>().get();
        browser = gui->addComponent<GUI_BROWSER>().get();
        controller->GUI_HTML_Script = html;
        controller->GUI_BROWSER_Script = browser;
    }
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
        for (const auto& r : LastPass().controls)
            if (r.windowId == GUI_BAR::window_number_cent && r.kind == platform::GuiControlKind::Button &&
                r.rect.x == x && r.rect.y == y)
                return &r;
        return nullptr;
    }
    void Tap(const platform::GuiRecord& row) {
        const auto c = row.screen.center();
        const std::string at =
            std::to_string(static_cast<int>(c.x)) + " " + std::to_string(kHeight - static_cast<int>(c.y));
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
    for (const auto& [count, side] : {std::pair{5, 24.f}, {7, 17.f}, {2, 30.f}}) {
        SCOPED_TRACE(count);
        PageItem(HTML::html_type::image, count);
        OpenMenu(300, KES::HITTING_lib::EmptyHit());
        int thumbnails = 0;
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
    item->textpos = HTML::html_align::right;
    Frames(1);
    Tap(*RowAt(60)); // alignment
    EXPECT_EQ(item->textpos, HTML::html_align::center);

    const auto snapshots = stater->Requested;
    constexpr float kCopyRow = 105; // after the alignment row and a separator
    Frames(1);
    ASSERT_NE(RowAt(kCopyRow, 64), nullptr);
    Tap(*RowAt(kCopyRow, 64)); // Paste
    EXPECT_EQ(html->fw->items.size(), 1u) << "nothing copied: nothing added";
    EXPECT_EQ(stater->Requested, snapshots + 1) << "the snapshot is taken all the same";
    html->CopyPasteBackup = item;
    for (int paste = 0; paste < 2; ++paste) {
        OpenMenu(300, KES::HITTING_lib::EmptyHit());
        Frames(2);
        Tap(*RowAt(kCopyRow, 64));
    }
    ASSERT_EQ(html->fw->items.size(), 3u);
    EXPECT_NE(html->fw->items[1], item);
    EXPECT_NE(html->fw->items[1], html->fw->items[2]);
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
    constexpr float kDeleteRow = 60; // after the swap row and two separators
    ASSERT_NE(RowAt(kDeleteRow), nullptr);
    Tap(*RowAt(kDeleteRow));
    EXPECT_GT(item->prepared_for_deletion_counter, 140.f);
    int empty = 0, confirming = 0;
    for (int pass = 0; pass < 200 && item->prepared_for_deletion_counter > 0; ++pass) {
        Frames(1);
        if (RowAt(kDeleteRow))
            ++confirming;
        else
            ++empty;
    }
    EXPECT_NEAR(empty, 50, 3);
    EXPECT_NEAR(confirming, 100, 3);
    Frames(1);
    EXPECT_TRUE(RowAt(kDeleteRow)) << "then the row is back to its first state";
    EXPECT_EQ(item->prepared_for_deletion_counter, 0.f);
}

} // namespace
} // namespace atlas::test
