// The image gallery drawn frame by frame against the loopback peer: the grid, deletion in two
// presses, Shift-click, the built-in pictures of the item form, and where a pick goes.
#include "GalleryFrames.h"

#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HTML.h"
#include "browser/GUI_IMGCREATOR.h"
#include "composition/AtlasTexture.h"
#include "core/AtlasStage.h"
#include "core/FlashMsg.h"
#include "core/PackAccess.h"
#include "gui/GUIGAL.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "platform/base/FrameClock.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {

using platform::GuiRect;
using Step = KES::GUI_lib::GUIStep;

// Adds a way to draw the grid without its panel, so the place of each tile follows from the chosen
// width alone.
class GalleryPanel : public atlas::test::GalleryFrames {
  public:
    // Loads the list with the panel closed and draws only the grid, in an area of that width.
    void GridOf(int uploads, float width) {
        // The shade steps by 40 and is cut to a byte: upload 4 gets 160, and from upload 7 on the
        // value would wrap, 280 becoming 24.
        for (int i = 0; i < uploads; ++i)
            Upload("up" + std::to_string(i), static_cast<uint8_t>(40 * i));
        gallery->Solicitar_NuevoPACK();
        ASSERT_TRUE(RunUntil([&] {
            return !gallery->WaitingForGalleryDOWNLOADED &&
                   gallery->gallerytextures.size() == static_cast<std::size_t>(uploads);
        }));
        // The area is 20 units wider than the width the test names, so GridOf(5, 250) passes 270.
        // The width is captured by value because the function is called on later frames, after
        // GridOf has returned.
        drawer->draw = [this, width] { gallery->Make_Gallery({10, 70, width + 20, 600}); };
        Frame();
        Frame();
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> out;
        for (const auto& t : gallery->gallerytextures)
            out.push_back(t->ID());
        return out;
    }
};

TEST_F(GalleryPanel, TwoColumnsIn250UnitsFillRowByRowInListOrder) {
    GridOf(5, 250);
    EXPECT_EQ(Ids(),
              (std::vector<std::string>{"up0_thumb", "up1_thumb", "up2_thumb", "up3_thumb", "up4_thumb"}));
    const auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 5u);
    // With two columns, tile i sits at x = (i % 2) * 100 and y = (i / 2) * 140. Tile 3 is
    // therefore at (100, 140) and tile 4 starts the third row at (0, 280).
    const float rows[] = {0, 0, 140, 140, 280}, columns[] = {0, 100, 0, 100, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tiles[i].rect, (GuiRect{columns[i], rows[i], 100, 100})) << i;
    // Five tiles fill three rows and the height is twelve rows, 1680. The empty grid in the next
    // test measures nine, so both results fit nine rows added to the filled ones.
    EXPECT_EQ(gallery->h, 140 * 12);
    // The width is that of the columns, 2 * 100, not the 250 units on offer.
    EXPECT_EQ(gallery->w, 200);
    EXPECT_EQ(Pictured("gui_trash").size(), 5u);
}

TEST_F(GalleryPanel, NarrowGridsKeepOneColumnAndAnEmptyListShowsNoTile) {
    // 60 units are less than one tile, which would leave no column at all without the lower limit.
    GridOf(0, 60);
    EXPECT_TRUE(Tiles().empty());
    EXPECT_EQ(gallery->w, 100) << "at least one column";
    EXPECT_EQ(gallery->h, 140 * 9);
}

TEST_F(GalleryPanel, DeletionTakesTwoPressesWithinTenSeconds) {
    GridOf(3, 250);
    platform::LogCapture log;
    // The controls are looked up again for each press, because every click runs frames that
    // replace the last pass.
    Click(Pictured("gui_trash")[0]);
    EXPECT_NEAR(gallery->gallerytextures[0]->prepared_for_deletion_counter, 10, 0.1);
    ASSERT_EQ(Pictured("gui_trash")[0].style, "bw_redbutt");
    // Left 10.5 s, the second press arms again instead of deleting.
    Frames(10.5);
    EXPECT_NE(Pictured("gui_trash")[0].style, "bw_redbutt");
    Click(Pictured("gui_trash")[0]);
    // The late press sent nothing to the peer; it only started a new ten-second wait, which the
    // following press falls into.
    EXPECT_TRUE(peer.deleted().empty());
    EXPECT_EQ(Pictured("gui_trash")[0].style, "bw_redbutt");
    Click(Pictured("gui_trash")[0]);
    ASSERT_TRUE(RunUntil([&] { return gallery->gallerytextures.size() == 2; }));
    // The peer is asked for the upload id "up0", while the list entry is called "up0_thumb".
    EXPECT_EQ(peer.deleted(), (std::vector<std::string>{"up0"}));
    EXPECT_EQ(log.count(platform::LogLevel::Message, "Solicitar BORRAR UPLOAD REFERENCE"), 1);
    EXPECT_EQ(log.count(platform::LogLevel::Message, "up0_thumb   has been deleted "), 1);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"up1_thumb", "up2_thumb"}));
    EXPECT_EQ(gallery->pack, -1);
}

TEST_F(GalleryPanel, ARefusedDeletionKeepsTheTile) {
    GridOf(2, 250);
    peer.refuseDeletes(true);
    platform::LogCapture log;
    Click(Pictured("gui_trash")[1]);
    Click(Pictured("gui_trash")[1]);
    // A refusal leaves the list as it was, so the log line is what shows that the answer has
    // arrived.
    ASSERT_TRUE(RunUntil([&] { return log.contains("NO SE PUDO BORRAR LA IMAGEN DEL SERVIDOR"); }));
    // The peer notes the id even when it refuses, so deleted() tells which deletions were asked
    // for, not which were carried out.
    EXPECT_EQ(peer.deleted(), (std::vector<std::string>{"up1"}));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"up0_thumb", "up1_thumb"}));
    Frame();
    EXPECT_EQ(Tiles().size(), 2u);
}

TEST_F(GalleryPanel, AfterOneDeletionTheNextOpeningReloadsTheListAfterTwoItDoesNot) {
    Upload("a", 10);
    Upload("b", 20);
    Upload("c", 30);
    OpenForPage(3);
    EXPECT_EQ(controller->GetCurrentStep(), Step::IMGCREATOR);
    EXPECT_EQ(Bar()->Get_ExtensionIF(), &Windows()->IF_EXT_IMGCREATOR);
    EXPECT_EQ(peer.listsAsked(), 1);
    // Takes the size before the two presses and waits for one entry fewer, so each call ends only
    // when the peer's answer has been handled.
    const auto deleteFirst = [&] {
        const std::size_t before = gallery->gallerytextures.size();
        Click(Pictured("gui_trash")[0]);
        Click(Pictured("gui_trash")[0]);
        ASSERT_TRUE(RunUntil([&] { return gallery->gallerytextures.size() == before - 1; }));
    };
    deleteFirst();
    gallery->BACK();
    EXPECT_EQ(controller->GetCurrentStep(), Step::dissection);
    OpenForPage(2);
    EXPECT_EQ(peer.listsAsked(), 2) << "pack was -1";
    // The reload has brought a fresh list of two. Deleting both leaves pack at -2, and the next
    // opening shows the emptied list without asking the peer, so the count of lists stays at 2.
    deleteFirst();
    deleteFirst();
    gallery->BACK();
    OpenForPage(0);
    EXPECT_EQ(peer.listsAsked(), 2) << "pack was -2";
}

TEST_F(GalleryPanel, ShiftClickShowsTheIdAndSelectsNothing) {
    GridOf(2, 250);
    int picked = 0;
    gallery->SetOnSelectFX(KES::FxHandler::Callback([&](const KES::FxArgs&) { ++picked; }));
    const glm::vec2 c = Tiles()[1].screen.center();
    const std::string at =
        std::to_string(static_cast<int>(c.x)) + " " + std::to_string(720 - static_cast<int>(c.y));
    // Shift goes down before the click and comes up after it. The plain click on the same tile at
    // the end proves that the callback was connected all along, so the 0 means that Shift held it
    // back.
    Play("keydown LeftShift\nwait 2\nclick " + at + "\nkeyup LeftShift\n", {}, 1);
    EXPECT_EQ(picked, 0);
    const auto shown = Flashed("id:  up1_thumb");
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->duration, 5);
    Click(Tiles()[1]);
    EXPECT_EQ(picked, 1);
}

TEST_F(GalleryPanel, TheItemFormsBuiltInPicturesStartTwoRowsBelowTheNextEntry) {
    controller->GUI_FOLDERthumbs.pimg = {GuiIconRef{"gui_refresh"}, GuiIconRef{"gui_trash"}};
    gallery->pack = 0; // the list is there: no request
    gallery->OpenForCreateItem(&Windows()->IF_EXT_BROWSER, Step::dissection);
    // With the panel still open its own grid would be drawn too, and Tiles would count both.
    Bar()->Set_ExtensionInterface(nullptr); // only the grid, at a known width
    drawer->draw = [this] { gallery->Make_Gallery({10, 70, 340, 600}); };
    for (const int uploads : {3, 2}) {
        gallery->gallerytextures.clear();
        for (int i = 0; i < uploads; ++i)
            gallery->gallerytextures.push_back(
                std::make_shared<KES::TEXTURES_lib::ATLAS_Texture>("e" + std::to_string(i) + "_thumb"));
        Frame();
        Frame();
        const auto tiles = Tiles();
        ASSERT_EQ(tiles.size(), static_cast<std::size_t>(uploads) + 2);
        // Counting rows from 0, three uploads end in row 1 and the built-in pictures start in row
        // 3, at y 420. Two uploads end in row 0 and they start in row 2, at y 280. In both cases
        // that is two rows below the last upload.
        const float firstRow = uploads == 3 ? 3 : 2;
        EXPECT_EQ(tiles[uploads].rect, (GuiRect{0, 140 * firstRow, 100, 100})) << uploads;
        EXPECT_EQ(tiles[uploads + 1].rect, (GuiRect{100, 140 * firstRow, 100, 100})) << uploads;
    }
    // A built-in picture becomes the new item's picture by name, with no record of its own.
    browser->createitem_data->img.img_b64data = "old";
    // The last pass comes from the round with two uploads, so tiles 0 and 1 are uploads, 2 is
    // gui_refresh and 3 is gui_trash.
    Click(Tiles()[3]);
    EXPECT_EQ(browser->createitem_data->img.img_id, "pimg:gui_trash");
    EXPECT_NE(browser->createitem_data->img.img_texture, nullptr);
    // The field held "old" before the click, so finding it empty shows that the pick cleared it.
    EXPECT_TRUE(browser->createitem_data->img.img_b64data.empty());
    EXPECT_EQ(controller->GetCurrentStep(), Step::dissection);
    // The window and the step are the two values handed to OpenForCreateItem, which the pick
    // returns to.
    EXPECT_EQ(Bar()->Get_ExtensionIF(), &Windows()->IF_EXT_BROWSER);
}

} // namespace
