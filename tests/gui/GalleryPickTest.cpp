// What a picked gallery entry becomes: a picture added to the page, or the new item's
// thumbnail made from the full picture; one capture at a time; where thumbnails land.
#include "GalleryFrames.h"

#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HTML.h"
#include "browser/GUI_IMGCREATOR.h"
#include "browser/HtmlPage.h"
#include "composition/AtlasTexture.h"
#include "composition/TRANSFORMER_Script.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "gui/GUIGAL.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "net/Recipiente.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {

using Step = KES::GUI_lib::GUIStep;
using KES::TEXTURES_lib::ATLAS_Texture;

// Starts each test with three uploads at the peer, whose order in the list gives the tile numbers
// the tests click.
class GalleryPick : public atlas::test::GalleryFrames {
  public:
    // The base SetUp comes first, because it installs the peer's gallery into the content server
    // and builds the GUI the tests use.
    void SetUp() override {
        GalleryFrames::SetUp();
        Upload("up0", 10);
        Upload("up1", 200);
        Upload("up2", 90);
    }
    // The two arguments say where the gallery goes back to after a pick; the tests check both the
    // step and the window.
    void OpenForItem() {
        gallery->OpenForCreateItem(&Windows()->IF_EXT_BROWSER, Step::dissection);
        ASSERT_TRUE(RunUntil(
            [&] { return !gallery->WaitingForGalleryDOWNLOADED && gallery->gallerytextures.size() == 3; }));
        Frame();
        Frame();
    }
    // An opaque picture in one colour. Callers give each one its own size, so the size in a result
    // or a log line tells which picture was used.
    static std::shared_ptr<platform::Texture> Picture(int w, int h) {
        auto t = std::make_shared<platform::Texture>(w, h);
        t->fill({30, 160, 90, 255});
        return t;
    }
};

TEST_F(GalleryPick, APickForThePageAddsThePictureByItsUploadIdAndFetchesIt) {
    auto* stater = controller->sceneObject().getComponentPtr<STATER_Script>();
    // The count before the pick is kept, as setting up the scene may already have asked for undo
    // states; only the difference matters.
    const auto requested = stater->Requested;
    OpenForPage(3);
    ASSERT_EQ(Tiles().size(), 3u);
    Click(Tiles()[2]);
    ASSERT_EQ(page->fw->items.size(), 1u);
    // A reference into the page's vector, valid only as long as no item is added or removed during
    // the waits below.
    const auto& item = page->fw->items[0];
    EXPECT_EQ(item->type, KES::HTML_lib::html_type::image);
    ASSERT_EQ(item->img.size(), 1u);
    // The tile's entry is "up2_thumb"; the page stores the id without the suffix, which names the
    // full picture.
    EXPECT_EQ(item->img[0].img_id, "up2");
    EXPECT_EQ(controller->GetCurrentStep(), Step::dissection);
    EXPECT_EQ(Bar()->Get_EasyIF(), &Windows()->IF_EXT_HTML_easy);
    EXPECT_EQ(Bar()->Get_ExtensionIF(), nullptr) << "the gallery left with the pick";
    // The item exists as soon as the tile is clicked, but its picture is fetched afterwards and
    // has to be waited for.
    ASSERT_TRUE(RunUntil([&] { return item->img[0].img_texture != nullptr; }));
    EXPECT_EQ(item->img[0].img_texture->width(), 48) << "the full picture, not the thumbnail";
    EXPECT_EQ(stater->Requested, requested + 1) << "an undo state";
}

TEST_F(GalleryPick, APickForANewItemFetchesTheFullPictureAndMakesItTheThumbnail) {
    platform::LogCapture log;
    OpenForItem();
    browser->createitem_data->img.img_id = "pimg:bw_html";
    Click(Tiles()[1]);
    // The id turns from the built-in name to "self" when the thumbnail has been made, so it marks
    // the end of both the fetch and the capture.
    ASSERT_TRUE(RunUntil([&] { return browser->createitem_data->img.img_id == "self"; }));
    const auto& img = browser->createitem_data->img;
    ASSERT_NE(img.img_texture, nullptr);
    // 48x32 is the size of the full upload. The 16x16 thumbnail behind the tile would show here as
    // 16.
    EXPECT_EQ(img.img_texture->width(), 48);
    EXPECT_EQ(img.img_texture->height(), 32);
    EXPECT_FALSE(img.img_b64data.empty());
    ASSERT_NE(img.img_texture_jpgbytes, nullptr);
    EXPECT_EQ(controller->GetCurrentStep(), Step::dissection);
    EXPECT_EQ(Bar()->Get_ExtensionIF(), &Windows()->IF_EXT_BROWSER);
    EXPECT_EQ(log.count(platform::LogLevel::Message, "Texture preview 48x32  quality:45   kb"), 1);
}

TEST_F(GalleryPick, TwoQuickPicksMakeOneThumbnailAndARefusedCaptureKeepsThePicture) {
    platform::LogCapture log;
    OpenForItem();
    // The record is taken once and used for both clicks, so the second one lands on the same spot
    // whatever the first has changed on screen.
    const auto tile = Tiles()[0];
    Click(tile);
    Click(tile);
    ASSERT_TRUE(RunUntil([&] { return browser->createitem_data->img.img_id == "self"; }));
    // Gives a second capture half a second of frame time to show up in the log before the lines
    // are counted.
    Frames(0.5);
    EXPECT_EQ(log.count(platform::LogLevel::Message, "Texture preview"), 1);
    // A capture asked for while one runs is refused: the item keeps what it has.
    const auto kept = browser->createitem_data->img.img_texture;
    // Both routines start with no frame between them, so the first still holds the capture when
    // the second asks for it. The sizes 20 and 30 differ from the kept picture.
    auto running = gallery->startRoutine(gallery->Create_TexturePreview(Picture(20, 20)));
    auto refused = browser->startRoutine(browser->DoIMG_Subfx(Picture(30, 30)));
    ASSERT_TRUE(RunUntil([&] { return running.done() && refused.done(); }));
    EXPECT_EQ(browser->createitem_data->img.img_texture, kept);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "A thumbnail capture is running"), 1);
    EXPECT_EQ(controller->GetCurrentStep(), Step::dissection) << "the capture mode is never restored";
}

// The thumbnail quality is set to 10 so that the 75 in the log can only come from the HD switch.
// The 300x200 source is not square, yet the capture comes out at 256x256.
TEST_F(GalleryPick, TheHdSwitchCapturesAt75WhateverTheThumbnailQuality) {
    gallery->HighQuality = true;
    gallery->composition_quality = 10;
    gallery->MejorarIMG = false;
    controller->SetCurrentStep(Step::dissection);
    platform::LogCapture log;
    auto capture = gallery->startRoutine(gallery->Create_TexturePreview(Picture(300, 200)));
    ASSERT_TRUE(RunUntil([&] { return capture.done(); }));
    EXPECT_EQ(log.count(platform::LogLevel::Message, "Texture preview 256x256  quality:75   kb"), 1);
    EXPECT_EQ(controller->GetCurrentStep(), Step::dissection);
}

TEST_F(GalleryPick, ThumbnailsArrivingOutOfOrderLandByTheirPositionInTheList) {
    auto transformer = platform::Scene::current().findComponent<TRANSFORMER_Script>();
    // Hands over a finished texture as if it had just been decoded. The second string of the
    // address is its position in the list, the third its id.
    const auto arrive = [&](int i) {
        auto AT = std::make_shared<ATLAS_Texture>("p" + std::to_string(i) + "_thumb");
        AT->deserialized = true;
        AT->texture = Picture(4, 4);
        transformer->Cargar_Textura_en_RECIPIENTE(
            nullptr, AT,
            KES::ENLACER_lib::Recipiente(std::vector<std::string>{"MyGallery", std::to_string(i), AT->ID()}));
    };
    struct Case {
        std::vector<int> arrival;
        std::vector<std::string> ends;
    };
    // The results fit insertion at the given position, or at the end when the list is still too
    // short. For 2, 1, 0: p2 goes into the empty list, p1 goes to position 1 behind it, and p0
    // goes to the front, giving p0, p2, p1.
    const Case cases[] = {{{1, 2, 0}, {"p0_thumb", "p1_thumb", "p2_thumb"}},
                          {{2, 1, 0}, {"p0_thumb", "p2_thumb", "p1_thumb"}}};
    for (const Case& c : cases) {
        // Each case needs an empty list, since where an entry lands depends on how many are there
        // already.
        gallery->gallerytextures.clear();
        for (int i : c.arrival)
            arrive(i);
        std::vector<std::string> ids;
        for (const auto& t : gallery->gallerytextures)
            ids.push_back(t->ID());
        EXPECT_EQ(ids, c.ends);
        EXPECT_TRUE(gallery->gallerytextures[0]->FromUploadedIMG);
    }
}

TEST_F(GalleryPick, APageItemsThumbnailIsItsPictureElseTheTableOrPagePicture) {
    using KES::HTML_lib::html_item;
    using KES::HTML_lib::html_type;
    KES::Pack::STAGEs().main.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::HtmlLayout;
    controller->GUI_FOLDERthumbs.pimg = {GuiIconRef{"gui_refresh"}};
    controller->SetCurrentStep(Step::dissection);
    auto table = std::make_shared<html_item>(html_type::table);
    // An image item without a picture must not count as one, which the "a table" case checks.
    auto empty = std::make_shared<html_item>(html_type::image);
    auto picture = std::make_shared<html_item>(html_type::image);
    picture->img.push_back({"p1", Picture(64, 40)});
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<html_item>> items;
        const char* id;
    };
    // A loaded picture wins over a table even when it comes last, and a table wins over the plain
    // page picture.
    const Case cases[] = {{"empty page", {}, "pimg:bw_html"},
                          {"a table", {table, empty}, "pimg:bw_table"},
                          {"a table and a picture", {table, empty, picture}, "self"}};
    for (const Case& c : cases) {
        page->fw->items = c.items;
        // A new item for each case, so an id left by the previous case cannot pass for this one's.
        auto item = std::make_shared<KES::BROWSER_lib::bw_item>();
        browser->createitem_data = item;
        auto made = browser->startRoutine(browser->Do_IMG(item));
        ASSERT_TRUE(RunUntil([&] { return made.done(); })) << c.name;
        EXPECT_EQ(item->img.img_id, c.id) << c.name;
        if (std::string(c.id) == "self") {
            ASSERT_NE(item->img.img_texture, nullptr);
            // 64 is the width of "p1", so the page's own picture was used and kept its width.
            EXPECT_EQ(item->img.img_texture->width(), 64);
            EXPECT_FALSE(item->img.img_b64data.empty());
        }
    }
}

} // namespace
