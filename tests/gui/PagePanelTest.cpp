// The page panel drawn frame by frame: where items start, the add row, the picture sequence,
// point labels and their editor, the end-of-item rule, indents, the item menu, and editing that
// follows the account.
#include "GuiShellFrames.h"

#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HTML.h"
#include "browser/GUI_IMGCREATOR.h"
#include "browser/GUI_TABLEVIEWER.h"
#include "core/GUI_TRANSEDITOR.h"
#include "core/GV.h"
#include "core/STATER_Script.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "platform/base/FrameClock.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {
using namespace KES::HTML_lib;
using platform::GuiRecord;

// Draws pages of GUI_HTML through scripted frames and checks layout, picture timing, point labels,
// editing and the windows the panel opens. Text, Picture and Point build items in memory, Show
// puts them on the page, and the tests read the control records of the last pass or the fields
// that drawing filled in on the items. Editing state is spread over the page, its items and the
// undo recorder: lastitemclicked names the item that may stay in editing, and stater->Requested
// counts the undo states asked for. SignIn switches the global demo flag, which decides whether
// the page can be edited.
std::shared_ptr<html_item> Text(const std::string& body, int tab = 0) {
    auto item = std::make_shared<html_item>(html_type::text);
    item->text.SetAllMsg(body);
    item->tab = tab;
    return item;
}

// Pictures are named pic0, pic1 and so on with no texture attached, so the tests rest on layout
// and timing alone.
std::shared_ptr<html_item> Picture(int pictures) {
    auto item = std::make_shared<html_item>(html_type::image);
    for (int i = 0; i < pictures; ++i)
        item->img.push_back({"pic" + std::to_string(i), nullptr});
    return item;
}

std::shared_ptr<bw_item_img_point> Point(glm::vec2 at, const std::string& label) {
    auto point = std::make_shared<bw_item_img_point>();
    point->point = at;
    // The helper has to exist before the next line writes through it.
    point->text = std::make_shared<KES::TRANS_lib::TransHelper>();
    point->text->SetAllMsg(label);
    return point;
}

class PagePanel : public atlas::test::GuiShellFrames {
  public:
    GUI_HTML* page = nullptr;
    STATER_Script* stater = nullptr;
    GUI_IMGCREATOR* gallery = nullptr;

    void SetUp() override {
        GuiShellFrames::SetUp();
        Build(1280, 720, 96);
        auto& gui = controller->sceneObject();
        controller->GUI_TRANSEDITOR_Script = gui.addComponent<GUI_TRANSEDITOR>().get();
        stater = gui.addComponent<STATER_Script>().get();
        gui.addComponent<GUI_TABLEVIEWER>();
        page = gui.addComponent<GUI_HTML>().get();
        gallery = gui.addComponent<GUI_IMGCREATOR>().get();
        // The page covers 1000 by 700 of the larger window, which leaves a strip at the right
        // where a press hits no item.
        drawer->draw = [this] { page->Make_MAIN({0, 0, 1000, 700}); };
        SignIn(true);
    }
    // The flag is the inverse of the argument: an author is an account that is not the demo one.
    static void SignIn(bool author) { KES::GV::get().USER.CREDS.demo = !author; }
    // Replaces the whole list, so items from an earlier Show in the same test are gone.
    void Show(std::vector<std::shared_ptr<html_item>> items) {
        page->fw->items = std::move(items);
        Frame();
        Frame();
    }
    std::vector<GuiRecord> Pictured(const std::string& image) {
        std::vector<GuiRecord> out;
        for (const auto& r : LastPass().controls)
            if (r.image == image) out.push_back(r);
        return out;
    }
    // The kind matters because a text's button and its editing area share one style.
    std::vector<GuiRecord> Styled(const std::string& style, platform::GuiControlKind kind) {
        std::vector<GuiRecord> out;
        for (const auto& r : LastPass().controls)
            if (r.style == style && r.kind == kind) out.push_back(r);
        return out;
    }
    // Gives only the coordinates, with y flipped to count from the bottom, so that both click and
    // move can use them.
    static std::string At(const GuiRecord& r) {
        const glm::vec2 c = r.screen.center();
        return std::to_string(static_cast<int>(c.x)) + " " + std::to_string(720 - static_cast<int>(c.y));
    }
    void Click(const GuiRecord& r, int extra = 1) { Play("click " + At(r) + "\n", {}, extra); }
    void LongPress(const GuiRecord& r) {
        // Holding the button for 40 frames is what sets this apart from a click.
        Play("move " + At(r) + "\npress left\nwait 40\nrelease left\n", {}, 1);
    }
};

TEST_F(PagePanel, ItemsStartByTheirKindAndAnEmptyPageHasOnlyTheAddRow) {
    Show({});
    const float CW = page->DH.RECT_int.width;
    const char* icons[] = {"gui_image_16", "gui_font_16", "gui_table_16"};
    for (int i = 0; i < 3; ++i) {
        const auto button = Pictured(icons[i]);
        ASSERT_EQ(button.size(), 1u) << icons[i];
        // Three icons, 24 wide and 30 apart, start 45 left of the middle: in a width of 900 they
        // stand at 405, 435 and 465.
        EXPECT_EQ(button[0].rect, (platform::GuiRect{CW / 2 - 45 + 30.0f * i, 50, 24, 24})) << icons[i];
    }
    auto picture = Picture(1), text = Text("Tarsals");
    Show({picture});
    EXPECT_EQ(picture->relativeH, 0);
    Show({text, Picture(1)});
    // A leading text starts 30 down while a leading picture starts at 0.
    EXPECT_EQ(text->relativeH, 30);
    EXPECT_EQ(text->relativeRect.y, 30);
    // The demo account sees no add row.
    SignIn(false);
    Show({});
    EXPECT_TRUE(Pictured("gui_font_16").empty());
}

TEST_F(PagePanel, AnIndentedTextIsNarrowerByItsTabs) {
    auto flat = Text("Metatarsals"), indented = Text("Phalanges", 3);
    Show({flat, indented});
    // Each tab is worth 20, so three move the left edge by 60 and take 60 off the width; the right
    // edge stays in place.
    EXPECT_FLOAT_EQ(indented->relativeRect.x - flat->relativeRect.x, 60);
    EXPECT_FLOAT_EQ(flat->relativeRect.width - indented->relativeRect.width, 60);
}

TEST_F(PagePanel, ThreePicturesCycleWithAShortFadeAndAHold) {
    auto single = Picture(1), three = Picture(3);
    // The items are set directly because Show would run two frames, and the sequence would have
    // started before watch counts them.
    page->fw->items = {single, three};
    std::vector<std::pair<int, int>> changes; // (frame, position)
    int frame = 0, last = three->img_gallery_position;
    // The value -1 means never sampled, and it fails the check for more than 0 below.
    float fadeAtStep = -1;
    const auto watch = [&] {
        ++frame;
        if (three->img_gallery_position != last) {
            last = three->img_gallery_position;
            changes.push_back({frame, last});
        }
        if (frame == 2) fadeAtStep = three->img_gallery_fade;
    };
    Play("wait 300\n", watch);
    ASSERT_GE(changes.size(), 3u);
    EXPECT_EQ(changes[0].second, 1);
    EXPECT_EQ(changes[1].second, 2);
    EXPECT_EQ(changes[2].second, 0);
    // Each step fades for 0.1 s and holds 2 s: about 2.1 s of frames apart.
    const double seconds = (changes[1].first - changes[0].first) * platform::FrameClock::fixedStep();
    EXPECT_NEAR(seconds, 2.1, 0.1);
    EXPECT_GT(fadeAtStep, 0.0f);
    EXPECT_LT(fadeAtStep, 1.0f);
    EXPECT_EQ(single->img_gallery_position, 0);
    // Held down, the steps keep their timing but the picture stays.
    const int held = three->img_gallery_position;
    // The pointer is pressed outside the page, so holding the button anywhere keeps the picture,
    // not just on the picture itself.
    Play("move 1270 700\npress left\nwait 300\n", {});
    EXPECT_EQ(three->img_gallery_position, held);
    Play("release left\nwait 300\n", {});
    EXPECT_NE(three->img_gallery_position, held);
}

TEST_F(PagePanel, APointShowsItsLabelForItsLength) {
    const std::string sixty(60, 'x');
    auto picture = Picture(1);
    picture->img_points = {Point({0.25f, 0.5f}, "Talus"), Point({0.75f, 0.5f}, sixty)};
    Show({picture});
    // Drawn under and over the picture's button: the ones on top take the press.
    const auto points = Styled("html_img_point", platform::GuiControlKind::Button);
    ASSERT_EQ(points.size(), 4u);
    auto* flash = controller->sceneObject().getComponentPtr<GUI_FLASH>();
    const struct {
        std::size_t point;
        float seconds;
    } cases[] = {{0, 4}, {1, 9}};
    for (const auto& c : cases) {
        // Entries 0 and 1 are the lower copies and 2 and 3 the upper ones, so point 1 is clicked
        // through entry 3.
        Click(points[2 + c.point], 2);
        EXPECT_EQ(page->last_img_point, picture->img_points[c.point]);
        // The time grows with the text: five letters stay for 4 s and sixty characters for 9 s.
        EXPECT_FLOAT_EQ(flash->CurrentMsg->duration, c.seconds);
    }
    // Only the point clicked last is selected; it counts twice because it is drawn both under and
    // over the picture.
    EXPECT_EQ(Styled("html_img_point_selected", platform::GuiControlKind::Button).size(), 2u);
}

TEST_F(PagePanel, OkOnAnEmptyLabelRemovesThePointWithOneUndoState) {
    auto picture = Picture(1);
    auto kept = Point({0.2f, 0.2f}, "Navicular"), emptied = Point({0.6f, 0.6f}, "");
    picture->img_points = {kept, emptied};
    Show({picture});
    // The editor is opened by hand and needs both fields: the point being edited and the item
    // whose list it is removed from.
    page->editing_img_point_item = picture;
    page->editing_img_point = emptied;
    Frame();
    const auto ok = Pictured("gui_OK");
    ASSERT_EQ(ok.size(), 1u);
    const int before = stater->Requested;
    Click(ok[0]);
    EXPECT_EQ(picture->img_points, (std::vector<std::shared_ptr<bw_item_img_point>>{kept}));
    EXPECT_EQ(page->editing_img_point, nullptr);
    // The difference is compared, so requests made before the click do not count.
    EXPECT_EQ(stater->Requested - before, 1);
}

TEST_F(PagePanel, LeavingAnEditedItemRecordsOneUndoState) {
    auto a = Text("Cuboid"), b = Text("Talus");
    Show({a, b});
    // Both texts share a style, so the first record is a, the first one drawn.
    Click(Styled(a->ComputedStyle, platform::GuiControlKind::Button)[0]);
    EXPECT_EQ(page->lastitemclicked, a->Key());
    a->edit = 100; // the item menu's Edit
    Frame();
    const int before = stater->Requested;
    // The button for b is looked up after the frame that opened a's editor, because that editor
    // may have moved it.
    GuiRecord bButton;
    for (const auto& r : LastPass().controls)
        if (r.kind == platform::GuiControlKind::Button && r.caption == "Talus") bButton = r;
    Click(bButton, 2);
    EXPECT_EQ(page->lastitemclicked, b->Key());
    // Clicking b makes it the last clicked item; that ends the editing of a, and the ending is
    // recorded once.
    EXPECT_EQ(a->edit, 0);
    EXPECT_EQ(stater->Requested - before, 1);
}

TEST_F(PagePanel, ALongPressOnATextOpensTheItemMenuBesideThePointer) {
    auto text = Text("Calcaneus");
    Show({text});
    const auto button = Styled(text->ComputedStyle, platform::GuiControlKind::Button);
    ASSERT_EQ(button.size(), 1u);
    platform::LogCapture log;
    LongPress(button[0]);
    const glm::vec2 c = button[0].screen.center();
    const std::string expected = "ShowCentralMenu 300 ";
    ASSERT_EQ(log.count(platform::LogLevel::Message, expected), 1);
    // The menu goes 55 to the right of the pointer with y counted from the bottom: a centre at
    // (400, 100) gives (455, 620).
    const int x = static_cast<int>(c.x) + 55, y = 720 - static_cast<int>(c.y);
    EXPECT_TRUE(
        log.contains(expected + "(" + std::to_string(x) + ".000000, " + std::to_string(y) + ".000000)"));
}

TEST_F(PagePanel, SigningOutToTheDemoAccountEndsEditing) {
    auto text = Text("Calcaneus");
    Show({text});
    EXPECT_TRUE(page->editmode);
    SignIn(false);
    // Nothing tells the page about the change of account; it picks up the flag when it is next
    // drawn.
    Frame();
    EXPECT_FALSE(page->editmode);
    EXPECT_TRUE(Pictured("gui_font_16").empty());
    platform::LogCapture log;
    LongPress(Styled(text->ComputedStyle, platform::GuiControlKind::Button)[0]);
    EXPECT_EQ(log.count(platform::LogLevel::Message, "ShowCentralMenu"), 0);
}

TEST_F(PagePanel, ARightAlignedTextDrawsInItsSizesLeftStyle) {
    auto text = Text("Cuneiform");
    text->textpos = html_align::right;
    text->textsize = html_textsize::h3;
    Show({text});
    // The left style is used for drawing only; the item's own alignment must not be overwritten by
    // it.
    EXPECT_EQ(text->textpos, html_align::right);
    EXPECT_EQ(Styled("h3_left", platform::GuiControlKind::Button).size(), 1u);
}

TEST_F(PagePanel, ThePictureIconAsksTheGalleryToReturnToThePage) {
    Show({});
    platform::LogCapture log;
    Click(Pictured("gui_image_16")[0]);
    auto* windows = controller->sceneObject().getComponentPtr<GUI_EXTENSION>();
    // The gallery is given the panel and the step to go back to when it is cancelled.
    EXPECT_EQ(gallery->OnCancelIF, &windows->IF_EXT_HTML_easy);
    EXPECT_EQ(gallery->OnCancelGUIStep, KES::GUI_lib::GUIStep::dissection);
    EXPECT_EQ(page->selectedItem, nullptr);
    EXPECT_EQ(controller->GetCurrentStep(), KES::GUI_lib::GUIStep::IMGCREATOR);
    EXPECT_EQ(controller->GUI_BAR_Script->Get_ExtensionIF(), &windows->IF_EXT_IMGCREATOR);
    // The click adds no item to the page; with selectedItem null, no existing one is marked for
    // change either.
    EXPECT_TRUE(page->fw->items.empty());
}

TEST_F(PagePanel, TheUndoButtonClosesTheFloatingPanelAndStepsBack) {
    drawer->draw = [this] { page->MakeBACK({0, 0, 1000, 700}); };
    Frame();
    EXPECT_TRUE(Pictured("UIBut_UNDO").empty()) << "nothing to undo";
    // The snapshot is unreadable on purpose: the attempt to restore it shows up as a warning, with
    // no composition to rebuild.
    stater->CopyStage = [] { return std::string("not a composition"); };
    stater->AddState();
    // Undo needs an earlier state to go back to, so two are added; the warning names the first of
    // them, number 0.
    stater->AddState();
    ASSERT_TRUE(stater->CanUndo());
    auto& gui = controller->sceneObject();
    auto* bar = gui.getComponentPtr<GUI_BAR>();
    auto* windows = gui.getComponentPtr<GUI_EXTENSION>();
    bar->Set_EasyInterface(&windows->IF_EXT_HTML_easy);
    Frame();
    const auto undo = Pictured("UIBut_UNDO");
    ASSERT_EQ(undo.size(), 1u);
    // The button sits at the right end of the bar: 1000 - 40 = 960.
    EXPECT_EQ(undo[0].rect, (platform::GuiRect{960, 0, 40, 40}));
    platform::LogCapture log;
    Click(undo[0]);
    EXPECT_EQ(bar->Get_EasyIF(), nullptr);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "Undo snapshot 0 cannot be read"), 1);
}

TEST_F(PagePanel, TheBrowserOpensOnceALoadHasCome) {
    auto& gui = controller->sceneObject();
    gui.addComponent<GUI_BROWSER>();
    auto* bar = gui.getComponentPtr<GUI_BAR>();
    auto* windows = gui.getComponentPtr<GUI_EXTENSION>();
    // The routine runs across frames and has to see a loading step begin and then end. The first
    // five frames have no loading at all, so a routine that merely waited for "not loading" would
    // finish too soon.
    const auto waiting = page->startRoutine(page->OpenBrowserOnBack());
    Play("wait 5\n");
    controller->SetCurrentStep(KES::GUI_lib::GUIStep::loading_composition);
    Play("wait 5\n");
    EXPECT_FALSE(waiting.done());
    EXPECT_NE(bar->Get_ExtensionIF(), &windows->IF_EXT_BROWSER);
    controller->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
    Play("wait 2\n");
    EXPECT_TRUE(waiting.done());
    EXPECT_EQ(bar->Get_ExtensionIF(), &windows->IF_EXT_BROWSER);
}

TEST_F(PagePanel, OnlyTheLastClickedItemKeepsItsEditor) {
    auto text = Text("Navicular"), picture = Picture(1);
    picture->text.SetAllMsg("The medial arch");
    Show({text, picture});
    // A click on a picture's caption starts editing it.
    GuiRecord caption;
    for (const auto& r : LastPass().controls)
        if (r.kind == platform::GuiControlKind::Button && r.caption == "The medial arch") caption = r;
    Click(caption, 2);
    EXPECT_EQ(picture->edit, 100);
    EXPECT_EQ(page->lastitemclicked, picture->Key());
    EXPECT_EQ(Styled("h4_center", platform::GuiControlKind::TextArea).size(), 1u);
    // The text made editing (as the item menu does) without being the last clicked ends at once.
    text->edit = 100;
    Frame();
    // Only the item named by lastitemclicked may stay in editing, so drawing sets any other back
    // to 0; the picture, clicked last, keeps its 100.
    EXPECT_EQ(text->edit, 0);
    EXPECT_EQ(picture->edit, 100);
    // Once clicked last, it keeps its area in its own style.
    page->lastitemclicked = text->Key();
    text->edit = 100;
    Frame();
    Frame();
    EXPECT_EQ(text->edit, 100);
    // Moving lastitemclicked to the text ends the picture's editing by the same rule.
    EXPECT_EQ(picture->edit, 0);
    const auto areas = Styled(text->ComputedStyle, platform::GuiControlKind::TextArea);
    ASSERT_EQ(areas.size(), 1u);
    // The editing area takes exactly the text's own rectangle, so the text keeps its place when
    // editing starts.
    EXPECT_EQ(areas[0].rect, text->relativeRect);
}

} // namespace
