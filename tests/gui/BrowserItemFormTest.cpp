// The add-item menu at the foot of a page and the item form: where the menu is drawn and what
// its buttons prepare, the form's rows for a signed-in user and for the demo account, the
// refused submission of a text missing a language, and back.
#include "GuiShellFrames.h"

#include "browser/GUI_BROWSER.h"
#include "core/AtlasStage.h"
#include "core/GUI_TRANSEDITOR.h"
#include "core/GV.h"
#include "core/PackAccess.h"
#include "gui/GUI_FLASH.h"
#include "interaction/GUI_KEYBOARD.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {
using KES::BROWSER_lib::bw_additemto;
using KES::BROWSER_lib::bw_framework;
using Step = KES::GUI_lib::GUIStep;
using Interfaz = KES::BROWSER_lib::bw_framework_interfaz;

// The fixture puts a browser on an online page and lets each test choose what the pass draws: the
// add-item menu alone or the whole panel with the form in it. A `Preparar...` call or a click on a
// menu button fills `createitem_data` and switches `interfaz` to the form; back switches it to the
// page again and leaves a fresh item. Controls are found in the last pass by caption, image or
// style, so a frame must be drawn before they are looked up or clicked. The account and the stage
// are reached through `GV` and `Pack` and not through the browser, so tests set them explicitly.
class BrowserItemForm : public atlas::test::GuiShellFrames {
  public:
    GUI_BROWSER* browser = nullptr;

    void SetUp() override {
        GuiShellFrames::SetUp();
        Build(1280, 720, 96);
        browser = controller->sceneObject().addComponent<GUI_BROWSER>().get();
        browser->GUI_CONTROLLER_Script = controller->sceneObject().getComponent("GUI_CONTROLLER");
        auto page = std::make_shared<bw_framework>();
        page->interfaz = Interfaz::browser;
        // The page's own id, which a new item made from the menu takes as its parent.
        page->item_id = "77";
        page->additemmenu = true;
        page->additemto = bw_additemto::online;
        browser->fw = page;
        browser->interfaz = Interfaz::browser;
        browser->DH_Browser.RECT_EXT = {0, 0, 620, 700};
        controller->SetCurrentStep(Step::dissection);
        // The account decides which rows the form shows, so the tests start from a signed-in one.
        KES::GV::get().USER.CREDS.demo = false;
    }
    std::vector<platform::GuiRecord> Captioned(const std::string& caption) {
        std::vector<platform::GuiRecord> out;
        for (const auto& r : LastPass().controls)
            if (r.caption == caption) out.push_back(r);
        return out;
    }
    std::vector<platform::GuiRecord> Pictured(const std::string& image) {
        std::vector<platform::GuiRecord> out;
        for (const auto& r : LastPass().controls)
            if (r.image == image) out.push_back(r);
        return out;
    }
    // Takes a record by value of its screen place, so the record may come from an earlier pass as
    // long as the control has not moved since. The y axis is turned over for the script.
    void Click(const platform::GuiRecord& r) {
        const glm::vec2 c = r.screen.center();
        Play("click " + std::to_string(static_cast<int>(c.x)) + " " +
                 std::to_string(720 - static_cast<int>(c.y)) + "\n",
             {}, 1);
    }
};

TEST_F(BrowserItemForm, ThePlusButtonOpensTheMenuWhoseAlbumButtonPreparesANewAlbum) {
    drawer->draw = [this] { browser->Make_BROWSER_additemmenu({100, 300, 600, 30}); };
    Frame();
    auto plus = Pictured("gui_plus_black");
    ASSERT_EQ(plus.size(), 1u);
    // The button is 30 wide and centred in the menu's area: 100 + 600 / 2 - 15 = 385.
    EXPECT_EQ(plus[0].rect, (platform::GuiRect{100 + 300 - 15, 300, 30, 30}));
    Click(plus[0]);
    // The counter runs down while the menu is drawn and `Play` draws passes of its own, so the
    // test asks for nearly the full 200 and not for an exact value.
    EXPECT_GT(browser->additemmenu_expanded, 190.f);
    EXPECT_TRUE(Captioned("Copy 3D").empty()) << "no scene, nothing to copy";
    // A loaded scene is what brings up the copy button. The stage type is set back at the end of
    // the test, since it is not part of the browser.
    KES::Pack::STAGEs().main.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
    Frame();
    ASSERT_EQ(Captioned("Copy 3D").size(), 1u);
    const auto album = Captioned("New Album");
    ASSERT_EQ(album.size(), 1u);
    // The album button ends at the middle of the area: it starts at 350, is 50 wide and reaches
    // 400.
    EXPECT_EQ(album[0].rect, (platform::GuiRect{100 + 300 - 50, 300, 50, 30}));
    Click(album[0]);
    EXPECT_EQ(browser->interfaz, Interfaz::createitem);
    EXPECT_EQ(browser->createitem_data->tipo, KES::BROWSER_lib::bw_item_tipo::G);
    // The parent comes from the `item_id` of the page on show, and choosing an entry also folds
    // the menu at once instead of letting its counter run out.
    EXPECT_EQ(browser->createitem_data->parent_id, "77");
    EXPECT_EQ(browser->additemmenu_expanded, 0.f);
    KES::Pack::STAGEs().main.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::undefined;
}

TEST_F(BrowserItemForm, TheMenuShowsOnlyOnBrowserPagesThatAskForItAndClosesByItself) {
    drawer->draw = [this] { browser->Make_BROWSER_additemmenu({0, 300, 600, 30}); };
    const struct {
        const char* what;
        Interfaz interfaz;
        bool menu;
        bw_additemto to;
        bool drawn;
    } rows[] = {
        {"online page", Interfaz::browser, true, bw_additemto::online, true},
        {"no menu asked for", Interfaz::browser, false, bw_additemto::online, false},
        {"puzzle", Interfaz::puzzle, true, bw_additemto::online, false},
        {"community", Interfaz::browser, true, bw_additemto::online_community, false},
        {"local, no scene", Interfaz::browser, true, bw_additemto::offline, false},
    };
    for (const auto& row : rows) {
        browser->interfaz = row.interfaz;
        browser->fw->additemmenu = row.menu;
        browser->fw->additemto = row.to;
        Frame();
        EXPECT_EQ(Pictured("gui_plus_black").size(), row.drawn ? 1u : 0u) << row.what;
    }
    browser->interfaz = Interfaz::browser;
    browser->fw->additemmenu = true;
    browser->fw->additemto = bw_additemto::online;
    // Set by hand to the full count. After 199 drawings the menu is still there, the next one is
    // its last, and the one after that finds it folded.
    browser->additemmenu_expanded = 200;
    for (int i = 0; i < 199; ++i)
        Frame();
    EXPECT_EQ(Captioned("New Album").size(), 1u);
    Frame();
    Frame();
    EXPECT_TRUE(Captioned("New Album").empty()) << "collapsed after 200 drawings";
}

TEST_F(BrowserItemForm, TheFormShowsEveryRowToASignedInUserAndOnlyTheTextsToTheDemoAccount) {
    browser->PrepararCrear_group();
    drawer->draw = [this] { browser->Make_MAIN({0, 0, 600, 700}); };
    // One prepared form serves both accounts: the rows are chosen while drawing, so switching the
    // account needs no new item.
    for (const bool demo : {false, true}) {
        SCOPED_TRACE(demo);
        KES::GV::get().USER.CREDS.demo = demo;
        Frame();
        Frame();
        // Title, description and tags; then alias, availability and, for an album, its view.
        std::size_t labels = 0;
        // Each row has one label in this style, so counting labels counts rows: three texts for
        // both accounts and three more for the signed-in one.
        for (const auto& r : LastPass().controls)
            labels += r.style == "h5_center";
        EXPECT_EQ(labels, demo ? 3u : 6u);
        EXPECT_EQ(Captioned("+").size(), demo ? 0u : 1u) << "the gallery button";
        EXPECT_EQ(Pictured("gui_OK").size(), 1u);
        EXPECT_EQ(Pictured("gui_prev_black").size(), 1u);
    }
}

TEST_F(BrowserItemForm, ATextMissingALanguageIsRefusedAndBackReturnsToThePage) {
    browser->PrepararCrear_group();
    auto& title = *browser->createitem_data->title;
    title.SetAllMsg("");
    // The text between the EN marks goes to English alone, which leaves the title incomplete.
    title.FullMsg(std::string("#ENHeartEN#"));
    ASSERT_FALSE(title.isComplete()) << "English filled, Spanish empty";
    auto* flash = controller->sceneObject().getComponent<GUI_FLASH>().get();
    drawer->draw = [this] { browser->Make_MAIN({0, 0, 600, 700}); };
    Frame();
    Frame();
    const auto ok = Pictured("gui_OK");
    ASSERT_EQ(ok.size(), 1u);
    // Started after the form is up, so that it holds only what the click on OK brings about.
    platform::LogCapture log;
    Click(ok[0]);
    EXPECT_EQ(flash->CurrentMsg->msg, "Fill All languages before submit the element to the server");
    EXPECT_FALSE(log.contains("CreateITEM"));
    EXPECT_EQ(browser->interfaz, Interfaz::createitem);
    // The form is drawn again while the title is still incomplete; these passes show that drawing
    // it does not replace the message.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(flash->CurrentMsg->msg, "Fill All languages before submit the element to the server")
        << "the form's own message stays";
    // Back by the escape key: the left toolbar's window lies over the back button drawn outside
    // the side panel here.
    auto* keyboard = controller->sceneObject().getComponent<GUI_KEYBOARD>().get();
    ASSERT_TRUE(keyboard);
    auto& stage = KES::Pack::STAGEs().main;
    // Holding the old item keeps it alive, so a new one cannot get the same address and the
    // comparison of pointers below is meaningful.
    const auto before = browser->createitem_data;
    drawer->draw = [&] {
        keyboard->ListenESC_counter = 5;
        stage.ACT.AA.EscapeRELEASED = true;
        browser->Make_MAIN({0, 0, 600, 700});
        // Lowered right after the drawing, so the key counts for this one call and nothing later
        // in the frame sees it.
        stage.ACT.AA.EscapeRELEASED = false;
    };
    Frame();
    EXPECT_EQ(browser->interfaz, Interfaz::browser);
    EXPECT_NE(browser->createitem_data, before) << "a fresh item after back";
}

TEST_F(BrowserItemForm, AnEditWithoutItsSceneDocumentOrPictureSaysSoAndOpensTheForm) {
    auto item = std::make_shared<KES::BROWSER_lib::bw_item>();
    // "self" says that the item has a scene document and a picture of its own, but neither is
    // loaded here. Each gap is logged once as an error, and neither stops the form from opening.
    item->xml.xml_id = "self";
    item->img.img_id = "self";
    platform::LogCapture log;
    browser->PrepararEditar(item);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "createitem_data.xml.xml_doc  == null"), 1);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "createitem_data.img.img_texture = null"), 1);
    EXPECT_NE(browser->createitem_data, item) << "a copy: leaving the form keeps the page's item";
    EXPECT_EQ(browser->createitem_data->xml.xml_id, "self");
    EXPECT_EQ(browser->interfaz, Interfaz::createitem);
}

} // namespace

TEST_F(BrowserItemForm, TheTextsAreTheTranslationEditorsAreasWithItsRedBarAndLanguageSwitcher) {
    controller->sceneObject().addComponent<GUI_TRANSEDITOR>();
    browser->PrepararCrear_group();
    // A reference to the item's own title and not a copy, because `AreaName` is asked for this
    // very object when the areas are counted.
    auto& title = *browser->createitem_data->title;
    title.SetAllMsg("");
    title.FullMsg(std::string("#ENHeartEN#"));
    drawer->draw = [this] { browser->Make_MAIN({0, 0, 600, 700}); };
    Frame();
    Frame();
    std::size_t redBars = 0, named = 0;
    for (const auto& r : LastPass().controls) {
        // The comparison adds 1 for each match, so the sum is the number of controls that fit. The
        // kind is checked too, so that only boxes count as red bars.
        redBars += r.kind == platform::GuiControlKind::Box && r.style == "bw_redbutt";
        named += r.name == GUI_TRANSEDITOR::AreaName(title);
    }
    EXPECT_EQ(redBars, 1u) << "only the title misses a language";
    EXPECT_EQ(named, 1u) << "the title's area carries the editor's name";
    std::size_t switchers = 0;
    for (const auto& r : LastPass().controls)
        switchers += r.kind == platform::GuiControlKind::Button && r.rect.width == 200 && r.rect.height == 24;
    EXPECT_EQ(switchers, 1u);
}
