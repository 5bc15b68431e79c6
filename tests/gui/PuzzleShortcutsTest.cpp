// The puzzle shortcuts: which pieces are near the place the camera looks at, their order by
// distance, the piece under a press, the merge of the marked pieces' documents, and the GUI
// pass's icons: their fade, the refresh of the nearness, a tap, and the puzzle panel.
#include "GuiShellFrames.h"

#include "browser/BwDiv.h"
#include "browser/BwFramework.h"
#include "browser/BwItem.h"
#include "browser/GUI_BROWSER.h"
#include "composition/AtlasEnvironment.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/MultiTASK.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_SHORTCUTS.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Random.h"
#include "platform/gfx/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace atlas::test {
namespace {

using KES::BROWSER_lib::bw_div;
using KES::BROWSER_lib::bw_item;
using KES::BROWSER_lib::bw_item_tipo;
using KES::ENVIRONMENT_lib::ATLAS_Environment;
using KES::ENVIRONMENT_lib::ATLAS_StageTypes;
using ItemPtr = std::shared_ptr<bw_item>;

// Runs in the late pass after the interaction state's roll-over, so a test can set the current
// and the previous frame's actions that the GUI pass then reads.
class LateHook : public platform::Component {
  public:
    // Empty until a test assigns it, and checked before each call, so a fixture whose test sets
    // nothing runs its frames unchanged.
    std::function<void()> run;
    void onCreate() override { lateOrder = 2000; } // after the roll-over
    void lateUpdate() override {
        if (run) run();
    }
};

// Sets up a 1280 by 720 shell with an orthographic camera at z = -20, so a piece's distance can be
// worked out by hand from its z. The piece list div is at the same time the stage's puzzle_div, so
// whatever Piece adds is what the GUI pass draws. Some tests call the shortcut methods directly;
// others run OpenPuzzle and then frames, which let the pass call them.
class PuzzleShortcuts : public GuiShellFrames {
  public:
    void SetUp() override {
        GuiShellFrames::SetUp();
        Build(1280, 720);
        auto& scene = platform::Scene::current();
        auto* cameraObject = scene.find("Main Camera");
        cameraObject->transform.position = {0, 0, -20};
        auto camera = cameraObject->getComponent<platform::Camera>();
        camera->orthographic = true;
        // An orthographic size is half the view's height, so 720 pixels show 20 units, 36 pixels
        // to a unit. The stage keeps its own copies of the size and position, set below to the
        // same values so that the two agree.
        camera->orthographicSize = 10;
        auto& gui = controller->sceneObject();
        shortcuts = gui.addComponent<GUI_SHORTCUTS>().get();
        browser = gui.addComponent<GUI_BROWSER>().get();
        bar = gui.getComponent<GUI_BAR>().get();
        panels = gui.getComponent<GUI_EXTENSION>().get();
        hook = scene.createObject("Hook")->addComponent<LateHook>().get();
        auto& stage = Stage();
        stage.CAMARA.CurrentOrthoSize = 10;
        stage.CAMARA.WorldSpaceCameraPos = {0, 0, -20};
        stage.PUZZLE.puzzle_div = div;
    }

    static KES::ATLAS_Stage& Stage() { return KES::GV::get().STAGEs.main; }

    // Appends a piece with a complete record to div and returns the shared pointer, so a test can
    // still change the piece after it is listed. The title "piece <id>" matters: the log checks
    // look for it to tell which piece a message is about.
    ItemPtr Piece(const std::string& id, glm::vec3 centre, std::vector<glm::vec3> points,
                  ATLAS_StageTypes kind = ATLAS_StageTypes::Basic3DViewer) {
        auto item = std::make_shared<bw_item>();
        item->id = id;
        item->tipo = bw_item_tipo::F;
        item->title->SetAllMsg("piece " + id);
        item->AE = std::make_shared<ATLAS_Environment>("ENV" + id);
        item->AE->StageType = kind;
        item->AE->ShortCuts_CameraCenter = centre;
        item->AE->BoundPoints_Random = std::move(points);
        item->AE->puzzle_extracted = true;
        div->items.push_back(item);
        return item;
    }

    // The ids in list order, with "-" for an empty entry, so a comparison shows both the order and
    // any gap.
    std::vector<std::string> Order() const {
        std::vector<std::string> ids;
        for (const auto& item : div->items)
            ids.push_back(item ? item->id : "-");
        return ids;
    }

    // The pass's conditions for drawing the icons: a puzzle page in the browser panel.
    void OpenPuzzle() {
        Stage().PUZZLE.puzzle_alias = "foot"; // the pointer tests icons only in a puzzle scene
        // Clearing this flag again, with the other conditions left as they are, is enough to close
        // the puzzle panel.
        browser->fw->createpuzzle = true;
        browser->interfaz = GUI_BROWSER::Interfaz::puzzle;
        controller->Current_GUIStep = KES::GUI_lib::GUIStep::puzzle;
        bar->Set_ExtensionInterface(&panels->IF_EXT_BROWSER);
    }

    // GoogleTest builds a new fixture for each test, so each starts with an empty list.
    std::shared_ptr<bw_div> div = std::make_shared<bw_div>();
    // Plain pointers taken from the handles that the scene's component calls return; SetUp fills
    // them, so they are usable only after it has run.
    GUI_SHORTCUTS* shortcuts = nullptr;
    GUI_BROWSER* browser = nullptr;
    GUI_BAR* bar = nullptr;
    GUI_EXTENSION* panels = nullptr;
    LateHook* hook = nullptr;
};

TEST_F(PuzzleShortcuts, APieceIsNearWhenOneBoundPointLiesWithinFiveSixthsOfTheViewHeight) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> points;
        ATLAS_StageTypes kind;
        bool near;
    };
    // In the first case the point 50 units away is out of reach, so the pass rests on the other
    // one: a single point within the limit is enough, wherever it stands in the list.
    const std::vector<Case> cases = {
        {"a point at 0.84 of the view", {{50, 0, 0}, {8.4f, 0, 0}}, ATLAS_StageTypes::Basic3DViewer, true},
        {"a point at 0.86 of the view", {{8.6f, 0, 0}}, ATLAS_StageTypes::Basic3DViewer, false},
        {"no bound points", {}, ATLAS_StageTypes::Basic3DViewer, false},
        {"not a 3D viewer", {{1, 0, 0}}, ATLAS_StageTypes::HtmlLayout, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves one piece in the list for each case, so no earlier piece is checked again.
        div->items.clear();
        const auto piece = Piece("1", {0, 0, 0}, c.points, c.kind);
        // Starts from the opposite of the wanted answer, so a check that writes nothing cannot
        // pass for a 3D viewer, and a piece that is skipped is seen to keep its value.
        piece->ShortCuts_nearby = !c.near;
        shortcuts->forzarChequeoDeDistancia = true;
        shortcuts->CheckearCercania();
        // A piece that is not a 3D viewer is not tested: it keeps what it had.
        const bool expected = c.kind == ATLAS_StageTypes::Basic3DViewer ? c.near : !c.near;
        EXPECT_EQ(piece->ShortCuts_nearby, expected);
        // The request is used up by one check, so each case has to set it again.
        EXPECT_FALSE(shortcuts->forzarChequeoDeDistancia);
    }
    // Unforced, the check changes nothing.
    div->items.clear();
    // The bound point is right at the centre and would count as near if the check ran. The flag
    // was cleared by the last forced check, so the value staying false shows that nothing was
    // done.
    const auto piece = Piece("2", {0, 0, 0}, {{0, 0, 0}});
    shortcuts->CheckearCercania();
    EXPECT_FALSE(piece->ShortCuts_nearby);
}

// From the camera at z = -20 the pieces are 60, 10 and 30 units away in the order they are added,
// so an unsorted list cannot match the expected one.
TEST_F(PuzzleShortcuts, PiecesAreSortedByDistanceUnlessOneHasNoRecord) {
    Piece("far", {0, 0, 40}, {});
    Piece("near", {0, 0, -10}, {});
    Piece("middle", {0, 0, 10}, {});
    shortcuts->Short(div, false);
    EXPECT_EQ(Order(), (std::vector<std::string>{"near", "middle", "far"}));
    // The sort also leaves the distance on the item: from z = -20 to z = -10 is 10.
    EXPECT_FLOAT_EQ(div->items[0]->shortcuts_distancetocamera, 10);

    // The nearest piece is now 120 units away and would go last in any new sort. Both calls below
    // must leave the order alone, the first because its second argument is true and the second
    // because a record is missing.
    div->items[0]->AE->ShortCuts_CameraCenter = {0, 0, 100};
    shortcuts->Short(div, true);
    EXPECT_EQ(Order(), (std::vector<std::string>{"near", "middle", "far"})) << "forced: nothing";
    // After the sort, index 1 is the middle piece, the one whose title the log must name.
    div->items[1]->AE = nullptr;
    platform::LogCapture log;
    shortcuts->Short(div, false);
    EXPECT_EQ(Order(), (std::vector<std::string>{"near", "middle", "far"})) << "stopped before the sort";
    EXPECT_TRUE(log.contains("piece middle"));
}

// Both icons get the same rectangle, so the choice depends on the stored distances and on where
// the nearer piece's centre falls on the screen.
TEST_F(PuzzleShortcuts, APressOnOverlappingIconsTakesTheNearerOnlyWhenItsCentreIsCloseToThePointer) {
    Frame();
    auto* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    const auto first = Piece("first", {0, 0, 10}, {});
    const auto second = Piece("second", {0, 0, 0}, {});
    shortcuts->Short(div, false);
    div->items = {first, second}; // the list order the press walks
    // Overwrites the distances by hand, so the choice does not depend on the sort above. The
    // farther piece comes first in the list, which means that the walk has to replace its first
    // hit to arrive at the second.
    first->shortcuts_distancetocamera = 30;
    second->shortcuts_distancetocamera = 20;
    // The rectangle's centre is (640, 360), the middle of the 1280 by 720 screen, where the world
    // origin is projected.
    first->shortcuts_rectangle = second->shortcuts_rectangle = {600, 340, 80, 40};
    auto& mouse = KES::GV::get().MOUSE;
    struct Case {
        const char* what;
        glm::vec3 centre; // of the second, nearer piece
        ItemPtr expected;
    };
    const glm::vec3 underPointer = camera->worldToScreenPoint({0, 0, 0});
    mouse.current_Screen = {underPointer.x, underPointer.y};
    // The same pointer in both conventions: current_Screen counts y from the bottom and
    // current_Screen_InvY from the top.
    mouse.current_Screen_InvY = {underPointer.x, 720 - underPointer.y};
    for (const auto& c : std::vector<Case>{{"centre at the pointer", {0, 0, 0}, second},
                                           {"centre beyond a tenth of the width", {8, 0, 0}, first}}) {
        SCOPED_TRACE(c.what);
        // At 36 pixels to a unit, a centre 8 units to the side is 288 pixels from the pointer. A
        // tenth of the width is 128 pixels, so the nearer piece loses the press although its icon
        // is under the pointer.
        second->AE->ShortCuts_CameraCenter = c.centre;
        EXPECT_EQ(shortcuts->FindNearestShortcutOnClick(), c.expected);
    }
    // Changing the top-down position alone is enough to miss both icons, so that is the one
    // compared with the rectangles.
    mouse.current_Screen_InvY = {10, 10};
    EXPECT_EQ(shortcuts->FindNearestShortcutOnClick(), nullptr) << "no icon under the pointer";
}

// Builds the small part of a piece's record that the merge tests need: a KEDATA root, ENVIRONMENT
// below it, and in ESTRUCTURES one E with an AE_ID for each given id. Camara gives the test
// something outside the structures to look for in the result.
std::shared_ptr<pugi::xml_document> PieceDocument(const std::vector<std::string>& structures) {
    auto doc = std::make_shared<pugi::xml_document>();
    auto env = doc->append_child("KEDATA").append_child("ENVIRONMENT");
    env.append_child("Camara").text().set("frame");
    auto section = env.append_child("ESTRUCTURES");
    for (const auto& id : structures)
        section.append_child("E").append_child("AE_ID").text().set(id.c_str());
    env.append_child("HISTOLOGYS");
    return doc;
}

// The marked pieces are taken from the end of the list: plain and broken are passed over, b
// supplies the document that is added to, and a contributes what b does not have. E_2 is in both,
// so b's copy stays and a's is reported; E_1 is the one structure copied over.
TEST_F(PuzzleShortcuts, TheMergeListsASharedStructureOnceAndSkipsPiecesThatDoNotRead) {
    const auto a = Piece("a", {}, {});
    const auto b = Piece("b", {}, {});
    const auto broken = Piece("broken", {}, {});
    const auto plain = Piece("plain", {}, {});
    a->AE->doc = PieceDocument({"E_1", "E_2"});
    b->AE->doc = PieceDocument({"E_2", "E_3"});
    // A structure without an id cannot be compared with others. It is reported, and the expected
    // ids show that it does not reach the result.
    b->AE->doc->document_element().child("ENVIRONMENT").child("ESTRUCTURES").append_child("E"); // no AE_ID
    // broken gets neither this flag nor a document, so it stands for a record that did not read.
    // plain has both but holds an empty KEDATA, which leads to a different message.
    a->AE->deserialized = b->AE->deserialized = plain->AE->deserialized = true;
    plain->AE->doc = std::make_shared<pugi::xml_document>();
    plain->AE->doc->append_child("KEDATA");
    for (const auto& piece : {a, b, broken, plain})
        piece->puzzle_selected = true;
    // Starts after the setup, so the exact counts below cover the merge alone.
    platform::LogCapture log;
    const auto merged = shortcuts->FusionateDocs();
    ASSERT_NE(merged, nullptr);
    std::vector<std::string> ids;
    for (auto e : merged->document_element().child("ENVIRONMENT").child("ESTRUCTURES").children())
        ids.emplace_back(e.child_value("AE_ID"));
    // From the end of the list: b frames the merge and wins the shared one.
    EXPECT_EQ(ids, (std::vector<std::string>{"E_2", "E_3", "E_1"}));
    EXPECT_TRUE(merged->document_element().child("ENVIRONMENT").child("Camara"))
        << "the frame's other content";
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "Already COntained  E_2"), 1);
    EXPECT_EQ(log.count(platform::LogLevel::Message, "CopingE_1"), 1);
    EXPECT_TRUE(log.contains("piece broken does not read"));
    EXPECT_TRUE(log.contains("piece plain has no ENVIRONMENT/ESTRUCTURES"));
    EXPECT_TRUE(log.contains("without AE_ID"));
    // The marks are cleared on the skipped pieces too; otherwise the second merge would find them
    // again.
    for (const auto& piece : {a, b, broken, plain})
        EXPECT_FALSE(piece->puzzle_selected);
    EXPECT_EQ(shortcuts->FusionateDocs(), nullptr) << "nothing marked any more";
}

TEST_F(PuzzleShortcuts, PlusAndMinusWithNothingMarkedLoadNothing) {
    Piece("a", {}, {});
    platform::LogCapture log;
    // Runs each button's routine once, plus first. With no piece marked, both must have ended
    // after a single frame and must not have asked for a composition.
    for (int i = 0; i < 2; ++i) {
        auto done = shortcuts->startRoutine(i == 0 ? shortcuts->Click_PLUS() : shortcuts->Click_LESS());
        Frame();
        EXPECT_TRUE(done.done());
    }
    EXPECT_FALSE(log.contains("Composition load asked for"));
}

TEST_F(PuzzleShortcuts, TheNearnessIsRefreshedWhenAMovementEndsAndAboutOnceInFiftyRunsWhileMoving) {
    OpenPuzzle();
    const auto piece = Piece("a", {0, 0, 0}, {{0, 0, 0}});
    Frame(); // the first pass runs the check the component starts with
    ASSERT_TRUE(piece->ShortCuts_nearby);
    bool moving = false, wasMoving = false;
    // Captures by reference, so changing the two flags below takes effect in the next frame. They
    // have to be written after the roll-over, which would otherwise replace them before the GUI
    // pass read them.
    hook->run = [&] {
        Stage().ACT.AA.orbitando = moving;
        Stage().ACT.LAST.orbitando = wasMoving;
    };
    // Uses the piece as a probe: its bound point lies at the centre, so any check that runs sets
    // the cleared flag again, and the flag after one frame tells whether there was a check.
    const auto refreshed = [&] {
        piece->ShortCuts_nearby = false;
        Frame();
        return piece->ShortCuts_nearby;
    };
    EXPECT_FALSE(refreshed()) << "still";
    wasMoving = true;
    EXPECT_TRUE(refreshed()) << "a movement just ended";
    // With both flags set the movement is going on rather than ending, so the refreshes counted
    // below come from the random chance alone.
    moving = true;
    // A fixed seed gives the same draws on every run of the test.
    platform::Random::seed(7);
    int runs = 0;
    for (int i = 0; i < 1000; ++i)
        runs += refreshed();
    // One run in fifty makes about 20 refreshes in 1000 frames. The bounds, 6 to 49, leave wide
    // room for chance and still fail if the check runs in every frame or hardly at all.
    EXPECT_GT(runs, 5);
    EXPECT_LT(runs, 50);
}

TEST_F(PuzzleShortcuts, IconsFadeInAndATapWhileFadingDoesNothing) {
    OpenPuzzle();
    const auto piece = Piece("a", {0, 0, 0}, {{0, 0, 0}});
    // The fade goes in steps of 0.05 a frame: the first frame gives 0.05, which does not yet count
    // as rendered, and the second gives 0.10, which does.
    piece->shortcuts_alpha.a = 0;
    platform::LogCapture log;
    Frame();
    EXPECT_NEAR(piece->shortcuts_alpha.a, 0.05f, 1e-4f);
    EXPECT_FALSE(piece->shortcuts_rendered) << "not above 0.05 yet";
    EXPECT_EQ(bar->Get_EasyIF(), &panels->IF_EXT_PUZZLE_easy) << "the puzzle panel opens";
    Frame();
    EXPECT_TRUE(piece->shortcuts_rendered);
    // A tap on the icon at alpha 0.8 or less is ignored.
    while (piece->shortcuts_alpha.a < 0.59f)
        Frame();
    // The alpha is now about 0.6, four steps short of 0.8, which leaves room for the frames of the
    // scripted click to fall within the fade.
    const auto r = piece->shortcuts_rectangle;
    // The rectangle counts y from the top and the script from the bottom, hence 720 minus the
    // icon's middle.
    const std::string at = std::to_string(static_cast<int>(r.x + r.width / 2)) + " " +
                           std::to_string(720 - static_cast<int>(r.y + r.height / 2));
    Play("click " + at + "\n");
    EXPECT_FALSE(log.contains("GUI_SHORTCUTS_Script.ClickOnItem"));
    for (int i = 0; i < 10; ++i)
        Frame();
    // Ten steps of 0.05 add 0.5 to an alpha of at least 0.6, so the value must have stopped at 1
    // and not run past it.
    EXPECT_FLOAT_EQ(piece->shortcuts_alpha.a, 1.0f);
    Play("click " + at + "\n", {}, 1);
    // The log has been open since before the first tap, so a count of one also confirms that the
    // tap during the fade left nothing to be handled later.
    EXPECT_EQ(log.count(platform::LogLevel::Message, "GUI_SHORTCUTS_Script.ClickOnItem"), 1);
    // Out of reach, the icon fades out.
    piece->AE->BoundPoints_Random = {{100, 0, 0}};
    // The camera is still, so without this request the moved bound point would go unnoticed and
    // the icon would stay.
    shortcuts->forzarChequeoDeDistancia = true;
    Frame();
    EXPECT_NEAR(piece->shortcuts_alpha.a, 0.95f, 1e-4f);
}

TEST_F(PuzzleShortcuts, LeavingThePuzzlePageClosesThePuzzlePanel) {
    OpenPuzzle();
    Piece("a", {0, 0, 0}, {{0, 0, 0}});
    Frame();
    ASSERT_EQ(bar->Get_EasyIF(), &panels->IF_EXT_PUZZLE_easy);
    // Nothing else that OpenPuzzle set is undone, so the closing follows from this flag alone.
    browser->fw->createpuzzle = false;
    Frame();
    EXPECT_NE(bar->Get_EasyIF(), &panels->IF_EXT_PUZZLE_easy);
    EXPECT_FALSE(Stage().ACT.AA.RenderingShortcut);
}

// A puzzle page becomes the scene's puzzle once its downloads have ended, failed ones included: a
// piece whose record never came draws no icon and the others do.
TEST_F(PuzzleShortcuts, APuzzlePageBecomesTheScenesPuzzleAndAPieceWithoutItsRecordDrawsNoIcon) {
    auto page = std::make_shared<KES::BROWSER_lib::bw_framework>();
    page->url = "lpa=foot";
    page->createpuzzle = true;
    // The page carries the interface it wants; the browser's own interfaz takes this value only
    // when the downloads have ended.
    page->interfaz = GUI_BROWSER::Interfaz::puzzle;
    // The page shares the fixture's list, so the pieces added below belong to the page as well.
    page->divs.push_back(div);
    const auto whole = Piece("whole", {0, 0, 0}, {{0, 0, 0}});
    const auto missing = Piece("missing", {0, 0, 0}, {{0, 0, 0}});
    missing->AE = nullptr; // its record failed to arrive
    browser->fw = page;
    bar->Set_ExtensionInterface(&panels->IF_EXT_BROWSER);
    Stage().PUZZLE.puzzle_alias = "foot";
    // The routine watches this task's percent to know whether the page's downloads have ended; the
    // test moves it by hand.
    auto MT = std::make_shared<KES::TASK_lib::MultiTASK>("browserurl_test");
    platform::LogCapture log;
    // No frame runs before the next checks, so the log line, the step, the stage's list and the
    // address entry must all come from the part of the routine before its first wait.
    browser->startRoutine(browser->GeneratePuzzleFromFramework(MT));
    EXPECT_TRUE(log.contains("GeneratePuzzleFromFramework  True   lpa=foot"));
    EXPECT_EQ(controller->Current_GUIStep, KES::GUI_lib::GUIStep::puzzle);
    EXPECT_EQ(Stage().PUZZLE.puzzle_div, div);
    EXPECT_EQ(Stage().PUZZLE.puzzle_tree_urls.back(), "lpa=foot");
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_NE(browser->interfaz, GUI_BROWSER::Interfaz::puzzle) << "the downloads are still on their way";
    // Ended means done trying: the piece without a record stays in the list, and the pass has to
    // step over it and still draw the other.
    MT->percent = 1; // every item ended, the failed one with its error
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_TRUE(log.contains("fw.interfaz puzzle"));
    EXPECT_EQ(browser->interfaz, GUI_BROWSER::Interfaz::puzzle);
    EXPECT_TRUE(whole->shortcuts_rendered);
    EXPECT_FALSE(missing->shortcuts_rendered);
    EXPECT_EQ(bar->Get_EasyIF(), &panels->IF_EXT_PUZZLE_easy);
}

} // namespace
} // namespace atlas::test
