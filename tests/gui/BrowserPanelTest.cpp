// The browser panel drawn in the GUI pass: when it draws at all, the grid and tab-tree cards
// with their captions, the inert list while loading, the back button, and the card press rules.
#include "GuiShellFrames.h"

#include "browser/GUI_BROWSER.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "interaction/GUI_KEYBOARD.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {
using KES::BROWSER_lib::bw_div;
using KES::BROWSER_lib::bw_div_style;
using KES::BROWSER_lib::bw_framework;
using KES::BROWSER_lib::bw_item;
using Step = KES::GUI_lib::GUIStep;
using Interfaz = KES::BROWSER_lib::bw_framework_interfaz;

// Overall, a page of two sections, a grid of seven cards and a tab tree of two, is drawn in a
// panel 600 by 700, and the tests read the drawn controls back by style. Some call the browser's
// press handler directly, with modifier keys and press time set by hand; others play mouse and key
// scripts through the whole pass. Back is tried by raising the escape flag around the drawing,
// with the history, the side panel and the loaded scene deciding where it leads. Since drawing
// both shows the state and handles input, state is set first and a frame drawn before anything is
// checked.
std::shared_ptr<bw_item> Card(const std::string& id, const std::string& title) {
    auto item = std::make_shared<bw_item>();
    item->id = id;
    item->onclick = "bwg=" + id;
    item->title->SetAllMsg(title);
    item->title->TransMsg = title;
    return item;
}

// `grid` and `tree` are the same objects that the page holds, so a test changes a section through
// them and the next frame shows it. They also keep a section alive after the page has dropped it.
class BrowserPanel : public atlas::test::GuiShellFrames {
  public:
    GUI_BROWSER* browser = nullptr;
    std::shared_ptr<bw_div> grid, tree;

    void SetUp() override {
        GuiShellFrames::SetUp();
        Build(1280, 720, 96);
        browser = controller->sceneObject().addComponent<GUI_BROWSER>().get();
        browser->GUI_CONTROLLER_Script = controller->sceneObject().getComponent("GUI_CONTROLLER");
        auto page = std::make_shared<bw_framework>();
        page->interfaz = Interfaz::browser;
        grid = std::make_shared<bw_div>();
        grid->style = bw_div_style::grid;
        grid->items = {Card("1", "Heart"), Card("2", ""),      Card("3", ""),   Card("4", "Lungs"),
                       Card("5", "Liver"), Card("6", "Brain"), Card("7", "Eye")};
        tree = std::make_shared<bw_div>();
        tree->style = bw_div_style::tabtree;
        tree->items = {Card("8", "Bones"), Card("9", "Skull")};
        // The deeper tab is what sets the second row of the tree in from the first.
        tree->items[1]->tab = 2;
        page->divs = {grid, tree};
        browser->fw = page;
        browser->interfaz = Interfaz::browser;
        // Called on each pass, so a change to the browser, its page or the current step needs no
        // new callback.
        drawer->draw = [this] { browser->Make_MAIN({0, 0, 600, 700}); };
    }
    std::vector<platform::GuiRecord> Styled(const std::string& style) {
        std::vector<platform::GuiRecord> out;
        for (const auto& r : LastPass().controls)
            if (r.style == style) out.push_back(r);
        return out;
    }
};

TEST_F(BrowserPanel, DrawsOnlyInItsModes) {
    const struct {
        Step step;
        bool drawn;
    } rows[] = {{Step::dissection, true},          {Step::puzzle, true},
                {Step::loading_composition, true}, {Step::initializring_test, true},
                {Step::viewing_atlas, false},      {Step::login, false}};
    for (const auto& row : rows) {
        controller->SetCurrentStep(row.step);
        Frame();
        // The background of the top menu stands for the whole panel: it is there whenever the
        // panel draws at all.
        EXPECT_EQ(!Styled("bw_topmenu_bg").empty(), row.drawn) << static_cast<int>(row.step);
    }
    // The same step drew the panel in the table above, so the account alone makes the difference
    // here.
    KES::GV::get().USER.CREDS.demo = true;
    controller->SetCurrentStep(Step::initializring_test);
    Frame();
    EXPECT_TRUE(Styled("bw_topmenu_bg").empty());
}

TEST_F(BrowserPanel, GridRowsCaptionsAndTabTree) {
    controller->SetCurrentStep(Step::dissection);
    // The first pass measures the content and the second is laid out with the height it reached,
    // so the checks look at a settled panel.
    Frame();
    Frame();
    const auto cards = Styled("bw_item_style2_bg");
    ASSERT_EQ(cards.size(), 7u);
    // Cards with the same y form one row. The map is ordered by y, so its first entry is the top
    // row: seven cards make a row of four and one of three.
    std::map<float, int> rows;
    for (const auto& c : cards)
        ++rows[c.rect.y];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.begin()->second, 4);
    EXPECT_EQ(rows.rbegin()->second, 3);
    std::set<std::string> captions;
    for (const auto& l : Styled("bw_item_style2_txt"))
        captions.insert(l.caption);
    // A caption can be more than the title: the first three cards carry the numbers 1 to 3, with
    // Heart's title ahead of its number, while Lungs and Eye stand bare. The set ignores order and
    // any captions not listed.
    for (const char* c : {"Heart ...1", "...2", "...3", "Lungs", "Eye"})
        EXPECT_TRUE(captions.count(c)) << c;
    const auto rowsOfTree = Styled("bw_item_tabtree1_bg");
    ASSERT_EQ(rowsOfTree.size(), 2u);
    EXPECT_FLOAT_EQ(rowsOfTree[1].rect.x - rowsOfTree[0].rect.x, 20.f);
    // What the indent of 20 adds on the left is taken from the width, so both rows end at the same
    // right edge.
    EXPECT_FLOAT_EQ(rowsOfTree[0].rect.width - rowsOfTree[1].rect.width, 20.f);
    // The content of the next pass is sized by the height reached.
    EXPECT_GT(browser->DH_Browser.RECT_int.height, rowsOfTree[1].rect.y);
}

TEST_F(BrowserPanel, LoadingIsInertAndTheBackButtonNeedsTwoSteps) {
    controller->SetCurrentStep(Step::dissection);
    Frame();
    // No step is in the history yet, so there is nowhere to go back to.
    EXPECT_TRUE(Styled("bw_topmenu_button").empty());
    for (const auto& c : Styled("bw_item_style2_bg"))
        EXPECT_TRUE(c.enabled);
    auto home = std::make_shared<bw_framework>();
    home->url = "bwm=0";
    browser->historial.AddStep(KES::BROWSER_lib::StepFrom(home));
    // The page on show gets its address before the step is made from it, so that the two steps
    // stand for different pages.
    browser->fw->url = "bwg=1";
    browser->historial.AddStep(KES::BROWSER_lib::StepFrom(browser->fw));
    Frame();
    EXPECT_EQ(Styled("bw_topmenu_button").size(), 2u); // under and over the list
    browser->interfaz = Interfaz::loading;
    Frame();
    const auto cards = Styled("bw_item_style2_bg");
    // Without this, a list that vanished while loading would pass the loop below without one
    // check.
    ASSERT_FALSE(cards.empty());
    for (const auto& c : cards)
        EXPECT_FALSE(c.enabled);
}

// The parts run on one page and build on each other: the first removes a card, so the later
// indexes count from card "2". Each part puts its keys or press time back, because the handler
// reads them on each press and a leftover would pick another rule.
TEST_F(BrowserPanel, CardPressRules) {
    auto& last = KES::Pack::STAGEs().main.ACT.LAST;
    auto& mouse = KES::Pack::MOUSE();
    auto* flash = controller->sceneObject().getComponent<GUI_FLASH>().get();
    // Ctrl + Alt: gone from the page in memory only.
    last.CTRLPRESSED = last.ALTPRESSED = true;
    // Held by a pointer of its own, since the press takes the item out of the very list that this
    // expression reads.
    const auto removed = grid->items[0];
    browser->CardPressed(removed, grid);
    EXPECT_EQ(grid->items.size(), 6u);
    EXPECT_EQ(std::find(grid->items.begin(), grid->items.end(), removed), grid->items.end());
    // A copy of the list, because each press shortens `tree->items` and the second index would no
    // longer exist there.
    const auto lastOfTree = tree->items;
    browser->CardPressed(lastOfTree[0], tree);
    browser->CardPressed(lastOfTree[1], tree);
    // Removing the last card of a section takes the section off the page as well, which leaves the
    // grid alone.
    EXPECT_EQ(browser->fw->divs.size(), 1u);
    last.CTRLPRESSED = last.ALTPRESSED = false;
    // Shift: the ids for 5 s.
    last.SHIFTPRESSED = true;
    grid->items[0]->alias = "cor";
    browser->CardPressed(grid->items[0], grid);
    ASSERT_TRUE(flash);
    // The message reaches `CurrentMsg` through drawn frames, so a few are run before it is read.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(flash->CurrentMsg->msg, "id:  2\nalias:  cor");
    EXPECT_FLOAT_EQ(flash->CurrentMsg->duration, 5.f);
    last.SHIFTPRESSED = false;
    // A long press on an item the user may edit selects it.
    grid->items[1]->edicion = KES::BROWSER_lib::bw_edicion::FULL;
    mouse.LeftTimePressed = 0.9f;
    browser->CardPressed(grid->items[1], grid);
    EXPECT_EQ(browser->selectedItem, grid->items[1]);
    mouse.LeftTimePressed = 0.f;
    // Reorder mode: a press on the item being moved leaves it.
    browser->show_swap_indicator = true;
    browser->item_to_swap = grid->items[2];
    browser->CardPressed(grid->items[2], grid);
    EXPECT_FALSE(browser->show_swap_indicator);
}

} // namespace

namespace {

// A tap and a drag begin on the same card, and only the first may act. All cards share one logged
// action, so a release over a neighbour would be counted too, and the 0 for the drag holds for
// whichever card lies under the pointer.
TEST_F(BrowserPanel, ATapOnACardActsAndTheReleaseOfADragDoesNot) {
    for (const auto& item : grid->items)
        item->onclick = "unknown"; // an action that only logs the click
    controller->SetCurrentStep(Step::dissection);
    Frame();
    Frame();
    const auto cards = Styled("bw_item_style2_bg");
    ASSERT_FALSE(cards.empty());
    const glm::vec2 centre = cards[0].screen.center();
    const int x = static_cast<int>(centre.x), y = 720 - static_cast<int>(centre.y);
    const struct {
        const char* what;
        std::string script;
        int opened;
    } rows[] = {
        {"tap", "click " + std::to_string(x) + " " + std::to_string(y) + "\n", 1},
        {"drag",
         "move " + std::to_string(x) + " " + std::to_string(y) + "\npress left\nwait 1\nmove " +
             std::to_string(x) + " " + std::to_string(y + 40) + "\nwait 3\nrelease left\nnext\n",
         0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        platform::LogCapture log;
        Play(row.script, {}, 2);
        EXPECT_EQ(log.count(platform::LogLevel::Message, "EvaluateClick  bw_item unknown"), row.opened);
        // The drag may have moved the list. Both the scroll position and the one it is heading for
        // are cleared, or the list could glide away from the place that the scripts aim at.
        browser->DH_Browser.ScrollV2 = browser->DH_Browser.ScrollV2_searched = glm::vec2(0.f);
        Frame();
    }
}

} // namespace

namespace {

TEST_F(BrowserPanel, CommunityFilterButtonsVertexLimitAndKeywordSearch) {
    // This parameter on a section is what brings the filter buttons up with it.
    grid->custom_params = {"community_menu"};
    KES::Pack::STAGEs().main.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
    // Above what may be submitted, and with a scene loaded, so that the create button has
    // something to refuse.
    KES::Pack::STAGEs().main.GOs.InPlay.Vertices = 300000;
    controller->SetCurrentStep(Step::dissection);
    Frame();
    Frame();
    const auto plain = Styled("bw_filter"), active = Styled("bw_filter_active");
    ASSERT_EQ(plain.size(), 2u);
    ASSERT_EQ(active.size(), 1u);
    // Only the horizontal layout is under test, so y is taken from the first button. With c at 300
    // the buttons start at 100, 200 and 300, the active one in the middle ending where the last
    // begins.
    const float c = 300.f, y = plain[0].rect.y; // half the content width
    EXPECT_EQ(plain[0].rect, (platform::GuiRect{c - 200, y, 80, 30}));
    EXPECT_EQ(active[0].rect, (platform::GuiRect{c - 100, y, 100, 30}));
    EXPECT_EQ(plain[1].rect, (platform::GuiRect{c, y, 100, 30}));
    // Too many vertices in play: the warning for 10 s, nothing prepared.
    platform::LogCapture log;
    // The first plain button is the one that creates; the other two switch the filter.
    const glm::vec2 create = plain[0].screen.center();
    Play("click " + std::to_string(int(create.x)) + " " + std::to_string(720 - int(create.y)) + "\n", {}, 4);
    auto* flash = controller->sceneObject().getComponent<GUI_FLASH>().get();
    EXPECT_EQ(flash->CurrentMsg->msg, "Too many items in scene, please try to submit smaller environment");
    EXPECT_FLOAT_EQ(flash->CurrentMsg->duration, 10.f);
    EXPECT_FALSE(log.contains("PrepararCrear_item_CORR"));
    // Return in the keyword field searches, forced, with a history step.
    browser->filterby = GUI_BROWSER::FilterBy::KEYWORD;
    browser->keyword = "skull";
    // The keyword field has to be drawn once before the key is played, as the pass is what
    // receives it.
    Frame();
    Play("key Return\n", {}, 1);
    // The keyword is appended to the address of the community page, so "skull" ends it. The
    // capture has been open since before the click, which does not matter as only the search
    // writes this line.
    EXPECT_TRUE(log.contains("browserurlbwm=community_keyword_skull"));
}

} // namespace

namespace {

// No step is put into the history, so back has no page to return to. What is left is closing the
// panel, and that happens only if there is a scene behind it to show.
TEST_F(BrowserPanel, EscapeClosesTheSidePanelOnlyOnAOneStepPageWithASceneLoaded) {
    auto* bar = controller->sceneObject().getComponent<GUI_BAR>().get();
    auto* extension = controller->sceneObject().getComponent<GUI_EXTENSION>().get();
    auto* keyboard = controller->sceneObject().getComponent<GUI_KEYBOARD>().get();
    ASSERT_TRUE(bar && extension && keyboard);
    controller->SetCurrentStep(Step::dissection);
    auto& stage = KES::Pack::STAGEs().main;
    const struct {
        bool sceneLoaded;
        bool closed;
    } rows[] = {{false, false}, {true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sceneLoaded);
        stage.StageType = row.sceneLoaded ? KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer
                                          : KES::ENVIRONMENT_lib::ATLAS_StageTypes::undefined;
        // Opened anew for each row, so that the second does not depend on how the first ended.
        bar->Set_ExtensionInterface(&extension->IF_EXT_BROWSER);
        drawer->draw = [this, keyboard, &stage] {
            // Set inside the drawing, right before the menu reads them, so nothing earlier in the
            // frame can use up the key or the counter.
            keyboard->ListenESC_counter = 5;
            stage.ACT.AA.EscapeRELEASED = true;
            browser->Make_BROWSER_topmenu({0, 0, 80, 32});
        };
        Frame();
        EXPECT_EQ(bar->Get_ExtensionIF() == nullptr, row.closed);
        if (row.closed) {
            // The counter at zero shows that the menu has taken the key, so one press does not
            // trigger a second action.
            EXPECT_EQ(keyboard->ListenESC_counter, 0);
        }
        stage.ACT.AA.EscapeRELEASED = false;
    }
}

} // namespace

namespace {

TEST_F(BrowserPanel, APuzzlePageIsOneCardColumnAtTheRightEdge) {
    auto* extension = controller->sceneObject().getComponent<GUI_EXTENSION>().get();
    controller->SetCurrentStep(Step::dissection);
    // Drawn through the extension and not by the browser directly, because the extension is what
    // works out the area of the side panel.
    drawer->draw = [extension] { extension->EXT_BROWSER(); };
    Frame();
    // Kept by value: the next frame writes the puzzle layout into the same field.
    const auto whole = extension->IF_EXT_BROWSER.TotalArea;
    browser->interfaz = Interfaz::puzzle;
    Frame();
    const auto column = extension->IF_EXT_BROWSER.TotalArea;
    // One card of 112 with a margin of 5 on either side makes 122. On a corrected screen width of
    // 1280 the column would start at 1158 and end flush with the right edge.
    EXPECT_FLOAT_EQ(column.width, 112.f + 2 * 5.f);
    EXPECT_FLOAT_EQ(column.x, static_cast<float>(controller->ScreenWidthCorrected) - column.width);
    EXPECT_FLOAT_EQ(column.height, whole.height);
    EXPECT_FALSE(Styled("bw_topmenu_bg").empty());
}

} // namespace

namespace {

// Picks textures by their square size, compared exactly, which works because icons are drawn at
// whole-number sides.
std::vector<platform::GuiRecord> Pictures(const platform::GuiPassRecord& pass, float side) {
    std::vector<platform::GuiRecord> out;
    for (const auto& r : pass.controls)
        if (r.kind == platform::GuiControlKind::Texture && r.rect.width == side && r.rect.height == side)
            out.push_back(r);
    return out;
}

TEST_F(BrowserPanel, TheBusyIconStandsMidPanelWhileLoadingAndAtASectionsEndWhileItsNextPageIsFetched) {
    controller->SetCurrentStep(Step::dissection);
    browser->interfaz = Interfaz::loading;
    Frame();
    auto icons = Pictures(LastPass(), 24);
    ASSERT_EQ(icons.size(), 1u);
    // The icon is 24 wide, so its corner lies 12 before the middle: 288 across and 338 down in the
    // panel of 600 by 700.
    EXPECT_FLOAT_EQ(icons[0].rect.x, 600 / 2 - 12);
    EXPECT_FLOAT_EQ(icons[0].rect.y, 700 / 2 - 12);

    browser->interfaz = Interfaz::browser;
    // With the grid as the only section, the end of the section is the bottom of the last row of
    // cards.
    browser->fw->divs = {grid};
    grid->grow = "bwm=0_p2";
    // Raised by hand, so the icon can be checked without a real request and for as long as the
    // test needs.
    grid->growing = true; // the fetch is under way
    Frame();
    Frame();
    icons = Pictures(LastPass(), 24);
    ASSERT_EQ(icons.size(), 1u);
    // The outer edges of all cards are gathered first: the lowest bottom edge marks the section's
    // end, and the middle between the outermost sides is where the icon should be centred. The
    // starting values give way to the first card.
    float bottom = 0, left = 1e9f, right = 0;
    for (const auto& c : Styled("bw_item_style2_bg")) {
        bottom = std::max(bottom, c.rect.y + c.rect.height);
        left = std::min(left, c.rect.x);
        right = std::max(right, c.rect.x + c.rect.width);
    }
    EXPECT_NEAR(icons[0].rect.x + 12, (left + right) / 2, 6) << "centred under the cards";
    EXPECT_GT(icons[0].rect.y, bottom);
    EXPECT_LT(icons[0].rect.y, bottom + 40) << "right at the section's end";
    grid->growing = false;
    // The section still names a next page, so ending the fetch alone would leave it free to ask
    // again; the failed mark prevents that.
    grid->growFailed = true; // no fetch from here
    Frame();
    EXPECT_TRUE(Pictures(LastPass(), 24).empty()) << "no busy icon once the fetch has ended";
}

// The puzzle pages have a history of their own. Two steps are laid down, so the first press finds
// a page to return to and the second finds itself on the first step and leaves the puzzle
// altogether.
TEST_F(BrowserPanel, BackOnAPuzzlePageGoesOneStepBackAndOnTheFirstStepClosesThePuzzleBrowser) {
    auto* bar = controller->sceneObject().getComponent<GUI_BAR>().get();
    auto* extension = controller->sceneObject().getComponent<GUI_EXTENSION>().get();
    ASSERT_TRUE(bar && extension);
    controller->SetCurrentStep(Step::puzzle);
    bar->Set_ExtensionInterface(&extension->IF_EXT_BROWSER);
    browser->interfaz = Interfaz::puzzle;
    std::vector<std::shared_ptr<bw_framework>> steps;
    for (const char* url : {"lpa=skull", "lpi=bones"}) {
        auto page = std::make_shared<bw_framework>();
        page->url = url;
        page->interfaz = Interfaz::puzzle;
        // The cached copy lets back show the page straight from memory; the step beside it is what
        // the history counts.
        browser->historial_puzzle.AddCachedStep(KES::BROWSER_lib::StepFrom(page));
        browser->historial_puzzle.AddStep(KES::BROWSER_lib::StepFrom(page));
        steps.push_back(page);
    }
    // The page on show has to be the newest step, as it would be after browsing there.
    browser->fw = steps[1];
    platform::LogCapture log;
    // The back button and the escape key take the same way; the key is used here because the
    // open side panel's window lies over the menu drawn outside it.
    auto* keyboard = controller->sceneObject().getComponent<GUI_KEYBOARD>().get();
    ASSERT_TRUE(keyboard);
    auto& stage = KES::Pack::STAGEs().main;
    // One call is one press. The second frame draws nothing, so the key is not handled again and
    // the checks see the state after a complete frame. Clearing the callback also means that the
    // menu is not drawn between presses.
    const auto pressBack = [&] {
        drawer->draw = [&] {
            keyboard->ListenESC_counter = 5;
            stage.ACT.AA.EscapeRELEASED = true;
            browser->Make_BROWSER_topmenu({0, 0, 80, 32});
            stage.ACT.AA.EscapeRELEASED = false;
        };
        Frame();
        drawer->draw = {};
        Frame();
    };
    pressBack();
    // The step that was left is dropped from the history and not kept for going forward.
    EXPECT_EQ(browser->historial_puzzle.Count(), 1);
    EXPECT_EQ(browser->fw->url, "lpa=skull") << "the page before, from memory";
    EXPECT_EQ(bar->Get_ExtensionIF(), &extension->IF_EXT_BROWSER);
    EXPECT_EQ(browser->interfaz, Interfaz::puzzle);
    pressBack();
    EXPECT_EQ(bar->Get_ExtensionIF(), nullptr) << "the puzzle browser is closed";
    // Leaving the puzzle browser also ends the puzzle step, so the scene is back in dissection.
    EXPECT_EQ(controller->GetCurrentStep(), Step::dissection);
}

TEST_F(BrowserPanel, ThePuzzleToolbarActionOpensThePuzzleOfTheSceneAndClosesItAgain) {
    auto* bar = controller->sceneObject().getComponent<GUI_BAR>().get();
    auto* extension = controller->sceneObject().getComponent<GUI_EXTENSION>().get();
    auto* flash = controller->sceneObject().getComponent<GUI_FLASH>().get();
    ASSERT_TRUE(bar && extension && flash);
    // The alias is what the address of the puzzle page is built from: "skull" gives "lpa=skull".
    KES::Pack::STAGEs().main.PUZZLE.puzzle_alias = "skull";
    controller->SetCurrentStep(Step::puzzle);
    platform::LogCapture log;
    // The same action opens or closes, depending on whether a puzzle page is what the browser
    // shows. Here it still shows an ordinary page, so it opens.
    bar->TOOGLE_GUI_PUZZLE({});
    EXPECT_EQ(bar->Get_ExtensionIF(), &extension->IF_EXT_BROWSER);
    EXPECT_EQ(log.count(platform::LogLevel::Message, "Browse: lpa=skull"), 1) << "the scene's puzzle page";
    EXPECT_FALSE(bar->puzzleinstructions) << "the instructions show on the first puzzle only";
    // Compared through the text table and not with a literal, so the check holds in whichever
    // language is set.
    EXPECT_EQ(flash->CurrentMsg->msg, KES::TRANS_lib::GuiText(542));
    // Shown as the puzzle browser: the action closes it.
    browser->interfaz = Interfaz::puzzle;
    bar->TOOGLE_GUI_PUZZLE({});
    EXPECT_EQ(bar->Get_ExtensionIF(), nullptr);
    EXPECT_EQ(controller->GetCurrentStep(), Step::dissection);
}

} // namespace
