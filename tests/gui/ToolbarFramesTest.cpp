// The two toolbars in recorded passes: the layout of a bar, clicks and drags on real buttons,
// the buttons' visibility rules by mode and state, and the actions' edge cases.
#include "GuiShellFrames.h"

#include "annotation/GUI_TESTCREATOR.h"
#include "annotation/LABELS_Script.h"
#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HOTCOMP.h"
#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "dialogs/GUI_ADDS.h"
#include "dialogs/GUI_AJUSTES.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "interaction/AA_lib.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemInfo.h"
#include "support/platform/UrlOpenerRecorder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using KES::GUI_lib::GUIStep;
using platform::GuiControlKind;
using platform::GuiRect;
using Interfaz = KES::BROWSER_lib::bw_framework_interfaz;

// Fixture for both bars. A test calls Build, brings the stage into the mode it needs, and then
// either plays pointer and key scripts against the drawn bars or calls the GUI_BAR actions
// directly. The helpers find buttons by id and icons by picture, so the tests do not depend on
// fixed button positions.
class Toolbars : public atlas::test::GuiShellFrames {
  public:
    void SetUp() override {
        GuiShellFrames::SetUp();
        // Set here so that it is in place before a test calls Build. A test that needs other
        // components on the scene assigns its own function, or nullptr, before its Build.
        extraComponents = [](platform::SceneObject& gui) {
            gui.addComponent<STATER_Script>();
            gui.addComponent<GUI_BROWSER>();
            gui.addComponent<GUI_AJUSTES>();
            gui.addComponent<GUI_TESTCREATOR>();
        };
    }
    // The result of the search is dereferenced at once, so ask only for components that the base
    // fixture or extraComponents has put on the scene.
    template <class T> T& Get() { return *platform::Scene::current().findComponent<T>(); }
    GUI_BAR& Bar() { return Get<GUI_BAR>(); }
    GUI_EXTENSION& Ext() { return Get<GUI_EXTENSION>(); }
    // Searches the left bar first and the right bar second. The id has to exist on one of them,
    // since the reference is taken from the pointer found; the expectation puts the id into the
    // failure text.
    UIButt& Button(const std::string& id) {
        UIButt* b = Bar().LeftBar.Find_UIBUtt_byID(id);
        if (!b) b = Bar().RightBar.Find_UIBUtt_byID(id);
        EXPECT_NE(b, nullptr) << id;
        return *b;
    }
    // The step and the stage type are inputs of the buttons' predicates, so CheckVisibilities has
    // to run after both are set; otherwise the buttons keep the state of the previous mode.
    void Dissection3D() {
        controller->SetCurrentStep(GUIStep::dissection);
        KES::Pack::STAGEs().main.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
        Bar().CheckVisibilities();
    }
    // `pos` is an index into the states: with 3 states and position 1 there is one step to undo
    // and one to redo, while 0 states go with position -1.
    void History(int states, int pos) {
        auto& history = Get<STATER_Script>();
        history.states.assign(static_cast<std::size_t>(states), STATER_Script::State{});
        history.pos = pos;
    }
    // The pointers lead into the last recorded pass, so fetch them again after another Frame or
    // Play instead of keeping them.
    std::vector<const platform::GuiRecord*> Records(int window, GuiControlKind kind) {
        std::vector<const platform::GuiRecord*> found;
        for (const auto& r : LastPass().controls)
            if (r.windowId == window && r.kind == kind) found.push_back(&r);
        return found;
    }
    // The centre of a button's icon in pointer pixels (origin bottom left).
    std::optional<glm::vec2> IconAt(int window, const std::string& icon) {
        // Recorded rectangles count y from the top and the pointer counts it from the bottom,
        // hence the subtraction from 720, the height the tests give to Build. An icon at y 2 with
        // height 28 has its centre at 16 from the top, which is pointer y 704.
        for (const auto* r : Records(window, GuiControlKind::Box))
            if (r->image == icon)
                return glm::vec2{r->screen.x + r->screen.width / 2,
                                 720 - (r->screen.y + r->screen.height / 2)};
        return std::nullopt;
    }
    // The script takes whole pixels, so the fractions of the centre are cut off; an icon is wide
    // enough for that not to matter.
    void Click(glm::vec2 p, int extra = 2) {
        Play("click " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)) + "\n", {}, extra);
    }
};

// A button whose predicate always gives `on`.
std::shared_ptr<UIButt> Fixed(const std::string& id, bool on, bool accordion) {
    // `on` is passed as the starting state and is also captured by value in the predicate. The
    // capture matters because a visibility check runs the predicate again, long after this
    // function has returned.
    return std::make_shared<UIButt>(id, 0, on, accordion, false, false, false, nullptr, UIButt::Handlers{},
                                    UIButt::Handlers{}, visibility{}, [on](const KES::FxArgs& e) {
                                        if (const auto* b = dynamic_cast<const UIBFx*>(&e)) b->B->active = on;
                                    });
}

// Groups as text: 'A' active, 'b' inactive leaving a blank row, 'i' inactive folding away.
void FillBar(UIBar& bar, const std::vector<std::string>& groups) {
    // Drops the bar's own groups first: the array gets one empty slot per new group and the count
    // goes back to 0 before Add_UIGroup puts the new ones in. An empty list leaves a bar without
    // groups.
    bar.UIGroups.assign(groups.size(), nullptr);
    bar.GroupCount = 0;
    // Counts on across the groups, so the ids B0, B1 and so on stay unique within the bar.
    int n = 0;
    for (const auto& g : groups) {
        auto group = std::make_shared<UIGroup>(g.size());
        for (char c : g)
            group->Add_UIButt(Fixed("B" + std::to_string(n++), c == 'A', c == 'i'));
        bar.Add_UIGroup(group);
    }
}

TEST_F(Toolbars, LayoutRowsGapsAndFinalHeight) {
    struct Case {
        const char* name;
        std::vector<std::string> groups;
        std::vector<float> rows;
        float final_h;
    };
    // A row is 32 high and the gap between groups is 10. In {"AA", "bi", "A"} the first group
    // fills 0 to 64, the inactive group takes no room of its own, and the last button stands at 64
    // + 10 = 74 and ends at 106. In {"A", "bA"} the 'b' does leave its row, 42 to 74, because its
    // group has an active button.
    const Case cases[] = {
        {"worked layout", {"AA", "bi", "A"}, {0, 32, 74}, 106},
        {"inactive groups cost one gap", {"A", "i", "b", "A"}, {0, 42}, 74},
        {"a blank row before an active button", {"A", "bA"}, {0, 74}, 106},
        {"no groups", {}, {}, 0},
    };
    Build(1280, 720, 96);
    controller->SetCurrentStep(GUIStep::dissection);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillBar(Bar().LeftBar, c.groups);
        // The order matters: the check runs the predicates and settles which buttons are active,
        // and the frame then draws and records them.
        Bar().CheckVisibilities();
        Frame();
        std::vector<float> rows;
        for (const auto* r : Records(Bar().window_number_left, GuiControlKind::Button))
            rows.push_back(r->rect.y);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(Bar().LeftBar.final_h, c.final_h);
        EXPECT_EQ(Bar().LeftBar.ActiveCount, static_cast<int>(c.rows.size()));
        const auto icons = Records(Bar().window_number_left, GuiControlKind::Box);
        // Has to stop the test on a mismatch, because the loop below uses the icon's index to read
        // c.rows.
        ASSERT_EQ(icons.size(), c.rows.size());
        // The icon is inset by 2 on each side of its 32 by 32 row, which leaves 28 by 28; in the
        // row at 74 it starts at y 76.
        for (std::size_t i = 0; i < icons.size(); ++i)
            EXPECT_EQ(icons[i]->rect, (GuiRect{2, c.rows[i] + 2, 28, 28}));
    }
}

TEST_F(Toolbars, AFullGroupNeverReadsPastItsSlots) {
    Build(1280, 720, 96);
    controller->SetCurrentStep(GUIStep::dissection);
    FillBar(Bar().LeftBar, {"AA"});
    auto& group = *Bar().LeftBar.UIGroups[0];
    group.Add_UIButt(Fixed("extra", true, false)); // full: Count rises beyond the slots
    // The array holds one group while the count now claims five, so a loop that trusts the count
    // alone would index past the end. The expected result is that of the two real buttons: 2
    // active and 2 * 32 = 64 high.
    Bar().LeftBar.GroupCount = 5;
    Bar().CheckVisibilities();
    Frame();
    EXPECT_EQ(Bar().LeftBar.ActiveCount, 2);
    EXPECT_EQ(Bar().LeftBar.final_h, 64);
}

TEST_F(Toolbars, TheRealBarsShowTheirIconsAndCaptionsWhenExpanded) {
    Build(1280, 720, 96);
    Dissection3D();
    Frame();
    ASSERT_TRUE(IconAt(Bar().window_number_left, "UIBut_BROWSER"));
    // A folded bar draws icons without captions, so the labels counted further down can come only
    // from expanding it.
    EXPECT_TRUE(Records(Bar().window_number_left, GuiControlKind::Label).empty());
    Bar().LeftBar.expanded = true;
    Bar().CheckVisibilities();
    // Captions are read only after twenty passes, which gives the bar time to open fully.
    for (int i = 0; i < 20; ++i)
        Frame();
    std::vector<std::string> captions;
    for (const auto* r : Records(Bar().window_number_left, GuiControlKind::Label))
        captions.push_back(r->caption);
    // Without the text pack the captions are the table's placeholders, one per drawn button.
    EXPECT_EQ(captions.size(), static_cast<std::size_t>(Bar().LeftBar.ActiveCount));
    EXPECT_TRUE(IconAt(Bar().window_number_left, "UIBut_AJUSTES"));
    EXPECT_TRUE(IconAt(Bar().window_number_left, "UIBut_EXIT"));
}

// The views open beside the right bar, clear of it; the click that opened them does not close
// them, a press elsewhere does.
TEST_F(Toolbars, TheViewButtonOpensTheViewsBesideTheRightBar) {
    Build(1280, 720, 96);
    Ext().Generate_InterfaceWindows();
    Dissection3D();
    // Parks the pointer in the middle of the screen, away from both bars, before the icon's place
    // is read.
    Play("move 640 360\n", {}, 2);
    const auto icon = IconAt(Bar().window_number_right, "UIBut_VIEW");
    ASSERT_TRUE(icon);
    Click(*icon, 5);
    ASSERT_TRUE(Bar().CentralMenuOpen());
    EXPECT_EQ(Get<GUI_TOOLS>().CentralMenu, 60);
    // Checks the placement from both sides: the menu must not cover the right bar and must not run
    // off the 1280 wide screen.
    EXPECT_FALSE(Bar().CENT_windowRectangle.overlaps(Bar().RIGHT_windowRectangle));
    EXPECT_LE(Bar().CENT_windowRectangle.xMax(), 1280.0f);
    // The centre of the screen serves as the press elsewhere, so this step relies on the menu not
    // reaching that far left.
    Click({640, 360}, 3);
    EXPECT_FALSE(Bar().CentralMenuOpen());
}

TEST_F(Toolbars, APressOnACaptionIsAPressOnItsRow) {
    Build(1280, 720, 96);
    Ext().Generate_InterfaceWindows();
    Dissection3D();
    // Pointer y counts from the bottom, so 700 is 20 below the top edge, and x 10 is on the left
    // bar.
    Play("move 10 700\n", {}, 2);
    Bar().LeftBar.expanded = true;
    Bar().CheckVisibilities();
    for (int i = 0; i < 20; ++i)
        Frame();
    const auto icon = IconAt(Bar().window_number_left, "UIBut_AJUSTES");
    ASSERT_TRUE(icon);
    // On the caption, well right of the icon.
    Click({icon->x + 100, icon->y});
    // No side panel was open before, so the settings panel can be there only because the press
    // reached the row of its button.
    EXPECT_EQ(Bar().Get_ExtensionIF(), &Ext().IF_EXT_AJUSTES);
}

TEST_F(Toolbars, UndoAndRedoKeepAnExpandedBarOpenAndOtherButtonsFoldItFirst) {
    Build(1280, 720, 96);
    Dissection3D();
    // Position 1 of three states leaves a step in both directions, so the undo and the redo button
    // are both on the bar to be clicked.
    History(3, 1);
    // The pointer rests on the bar: a pointer acting elsewhere folds an expanded bar.
    Play("move 1270 20\n", {}, 2);
    Bar().RightBar.expanded = true;
    Bar().CheckVisibilities();
    for (int i = 0; i < 20; ++i)
        Frame();
    // Opened after Build, so it counts just the warnings that come from the clicks.
    platform::LogCapture log;
    for (const char* icon : {"UIBut_REDO", "UIBut_UNDO"}) {
        SCOPED_TRACE(icon);
        // Looked up afresh for each click, since the bar has been drawn again after the one
        // before.
        const auto at = IconAt(Bar().window_number_right, icon);
        ASSERT_TRUE(at);
        Click(*at);
        EXPECT_TRUE(Bar().RightBar.expanded);
    }
    // Both steps ran: their snapshots are empty documents.
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "cannot be read"), 2);

    // The settings button on an expanded left bar: folded first, so the open panel closes.
    Ext().Generate_InterfaceWindows();
    // The panel is opened beforehand because the outcome depends on the order inside the click: on
    // a folded bar the settings action closes an open panel, while on an expanded one it opens it
    // again, as ActionEdgeCases shows with a direct call.
    Bar().Set_ExtensionInterface(&Ext().IF_EXT_AJUSTES);
    Play("move 10 700\n", {}, 2);
    Bar().LeftBar.expanded = true;
    Bar().CheckVisibilities();
    for (int i = 0; i < 20; ++i)
        Frame();
    const auto settings = IconAt(Bar().window_number_left, "UIBut_AJUSTES");
    ASSERT_TRUE(settings);
    Click(*settings);
    EXPECT_FALSE(Bar().LeftBar.expanded);
    EXPECT_EQ(Bar().Get_ExtensionIF(), nullptr);
}

TEST_F(Toolbars, ASidewaysDragFromTheNameToolFollowsThePointer) {
    Build(1280, 720, 96);
    Dissection3D();
    // The name tool shows with structures in play; here it is told to show.
    Button("NAMETOOL").VisibilityConditions.set([](const KES::FxArgs& e) {
        if (const auto* b = dynamic_cast<const UIBFx*>(&e)) b->B->active = true;
    });
    Bar().CheckVisibilities();
    for (int i = 0; i < 3; ++i)
        Frame();
    const auto at = IconAt(Bar().window_number_right, "UIBut_NAMETOOL");
    ASSERT_TRUE(at);
    auto& cursor = Get<GUI_CURSOR>();
    int followed = 0;
    // A negative x means that no position has been sampled yet, so the first dragging pass is
    // stored without being compared.
    glm::vec2 last{-1.0f};
    Play("drag " + std::to_string(int(at->x)) + " " + std::to_string(int(at->y)) + " " +
             std::to_string(int(at->x) - 240) + " " + std::to_string(int(at->y)) + " 8\n",
         [&] {
             // Passes before the drag is recognised and after the release are left out; the point
             // sampled there would not have to follow the pointer.
             if (KES::Pack::STAGEs().main.ACT.AA.LeftMouseStep != KES::AA_lib::mouseStep::dragging) return;
             // It trails the pointer by the frame the pointer pack keeps.
             if (last.x >= 0) {
                 // Strictly less: in each sampled pass after the first the point has to move
                 // further left, so a tool that stands still for one pass fails here.
                 EXPECT_LT(cursor.nametoolScreenPoint.x, last.x);
             }
             if (cursor.nametoolScreenPoint != last) ++followed;
             last = cursor.nametoolScreenPoint;
         });
    // The drag covers 240 pixels to the left. Asking for four changes and for more than 100 pixels
    // leaves room for the pass by which the tool trails.
    EXPECT_GE(followed, 4);
    EXPECT_LT(last.x, at->x - 100);
}

TEST_F(Toolbars, AVerticalDragScrollsTheBarAndClicksNothing) {
    Build(1280, 720, 96);
    Dissection3D();
    Ext().Generate_InterfaceWindows();
    for (int i = 0; i < 3; ++i)
        Frame();
    const auto browser = IconAt(Bar().window_number_left, "UIBut_BROWSER");
    ASSERT_TRUE(browser);
    // The hint has to be visible at the start, or its absence at the end would prove nothing.
    ASSERT_TRUE(Bar().DragIndicator_show);
    // Scrolling is a passing state that is over when Play returns, so the callback collects what
    // it sees in these two flags.
    bool scrolled = false, buttonsWhileScrolling = false;
    Play(
        "drag " + std::to_string(int(browser->x)) + " " + std::to_string(int(browser->y)) + " " +
            std::to_string(int(browser->x)) + " " + std::to_string(int(browser->y) - 200) + " 8\n",
        [&] {
            if (Bar().DH_LeftBar.dragging) scrolled = true;
            // The button check hangs on LAST_dragging and not on dragging, so a pass in which only
            // dragging is set may still have drawn its buttons.
            if (Bar().DH_LeftBar.LAST_dragging &&
                !Records(Bar().window_number_left, GuiControlKind::Button).empty())
                buttonsWhileScrolling = true;
        },
        3);
    // Without this the next expectation would also hold if the bar had not scrolled at all.
    EXPECT_TRUE(scrolled);
    EXPECT_FALSE(buttonsWhileScrolling);
    EXPECT_EQ(Bar().Get_ExtensionIF(), nullptr); // the browser button ran nothing
    // A sideways drag brings up the name tool; a vertical one must not be taken for it.
    EXPECT_NE(KES::Pack::STAGEs().main.ACT.AA.MouseTool, KES::AA_lib::mouseTool::nametool);
    EXPECT_FALSE(Bar().DragIndicator_show); // the first scroll hides the hint for good
}

TEST_F(Toolbars, OutsideDissectionTheSetUpLeavesOnlyShowMenu) {
    Build(1280, 720, 96);
    std::vector<std::string> active;
    for (UIBar* bar : {&Bar().LeftBar, &Bar().RightBar})
        for (const auto& g : bar->UIGroups)
            for (const auto& b : g->UIbutts)
                if (b && b->active) active.push_back(b->ID());
    EXPECT_EQ(active, std::vector<std::string>{"SHOWMENU"});
    // Emphasis and visibility are separate flags: with no side panel open this button is
    // emphasised although it is not active here.
    EXPECT_TRUE(Button("TOOGLE_ENVIRONMENT").enfatized);
    // Ids are matched whole: "BROWSER" finds nothing although it is a part of "TOOGLE_BROWSER".
    EXPECT_NE(Bar().LeftBar.Find_UIBUtt_byID("TOOGLE_BROWSER"), nullptr);
    EXPECT_EQ(Bar().LeftBar.Find_UIBUtt_byID("BROWSER"), nullptr);
}

TEST_F(Toolbars, VisibilityByModeAndState) {
    struct Expect {
        const char* id;
        bool active;
        // Left empty, the emphasis is not checked; a row states it only where it matters.
        std::optional<bool> enfatized = std::nullopt;
    };
    // The setup changes just what differs from the plain state that the loop restores, and may
    // rely on a 3D dissection with both bars folded and no side panel.
    struct Case {
        const char* name;
        std::function<void(Toolbars&)> setup;
        std::vector<Expect> expect;
    };
    const std::vector<Case> cases{
        {"one undo state", [](Toolbars& t) { t.History(1, 0); }, {{"UNDO", false}, {"REDO", false}}},
        {"three undo states at 1", [](Toolbars& t) { t.History(3, 1); }, {{"UNDO", true}, {"REDO", true}}},
        {"no side panel", [](Toolbars&) {}, {{"TOOGLE_ENVIRONMENT", true, true}, {"AJUSTES", false, false}}},
        {"settings open, bar expanded",
         [](Toolbars& t) {
             // Two causes are joined here: the expanded bar brings out AJUSTES and EXIT, while the
             // open settings panel moves the emphasis from TOOGLE_ENVIRONMENT to AJUSTES.
             t.Bar().LeftBar.expanded = true;
             t.Bar().Set_ExtensionInterface(&t.Ext().IF_EXT_AJUSTES);
         },
         {{"TOOGLE_ENVIRONMENT", true, false}, {"AJUSTES", true, true}, {"EXIT", true}}},
        {"the puzzle browser",
         [](Toolbars& t) {
             // Opens the same panel as the ordinary browser below. The interface kind alone
             // decides that the browser button is shown without emphasis here and with it there.
             t.Get<GUI_BROWSER>().interfaz = Interfaz::puzzle;
             t.Bar().Set_ExtensionInterface(&t.Ext().IF_EXT_BROWSER);
         },
         {{"TOOGLE_BROWSER", true, false}, {"BOOKMARKS", true, false}}},
        {"the ordinary browser",
         [](Toolbars& t) {
             t.Get<GUI_BROWSER>().interfaz = Interfaz::browser;
             t.Bar().Set_ExtensionInterface(&t.Ext().IF_EXT_BROWSER);
         },
         {{"TOOGLE_BROWSER", true, true}}},
        {"Chinese",
         [](Toolbars&) { platform::SystemInfo::setSystemLanguage(platform::SystemLanguage::Chinese); },
         {{"TRANSLATE", true}}},
        {"simplified Chinese",
         [](Toolbars&) {
             // The plain Chinese value is the one that offers the translation notice; the two
             // values that name a script, simplified and traditional, do not.
             platform::SystemInfo::setSystemLanguage(platform::SystemLanguage::ChineseSimplified);
         },
         {{"TRANSLATE", false}}},
        {"traditional Chinese",
         [](Toolbars&) {
             platform::SystemInfo::setSystemLanguage(platform::SystemLanguage::ChineseTraditional);
         },
         {{"TRANSLATE", false}}},
        {"a web page",
         [](Toolbars& t) {
             // The rating flag and the expanded bar are set exactly as in the editor row, which
             // shows both buttons, so it is the platform that hides them here.
             platform::SystemInfo::setPlatform(platform::PlatformKind::WebPage);
             KES::Pack::GUIs().show_InAppRating = true;
             t.Bar().LeftBar.expanded = true;
         },
         {{"EXIT", false}, {"RATING", false}}},
        {"the editor",
         [](Toolbars& t) {
             platform::SystemInfo::setPlatform(platform::PlatformKind::Editor);
             KES::Pack::GUIs().show_InAppRating = true;
             t.Bar().LeftBar.expanded = true;
         },
         {{"EXIT", true}, {"RATING", true}}},
        {"one right button drawn last frame",
         [](Toolbars& t) { t.Bar().RightBar.ActiveCount = 1; },
         {{"SHOWMENURIGHT", false}}},
        {"two right buttons drawn last frame",
         [](Toolbars& t) { t.Bar().RightBar.ActiveCount = 2; },
         {{"SHOWMENURIGHT", true}}},
        {"puzzle mode",
         [](Toolbars& t) {
             // The alias is set here as well as in the next row, where PUZZLE shows. That makes
             // the puzzle step, and not a missing alias, the reason why it is hidden.
             KES::Pack::STAGEs().main.PUZZLE.puzzle_alias = "foot";
             t.controller->SetCurrentStep(GUIStep::puzzle);
         },
         {{"PUZZLE", false}, {"TOOGLE_BROWSER", false}, {"VIEW", false}}},
        {"dissection with a puzzle alias",
         [](Toolbars&) { KES::Pack::STAGEs().main.PUZZLE.puzzle_alias = "foot"; },
         {{"PUZZLE", true}, {"VIEW", true}, {"QUIZ", true}}},
        {"a blank on-load message, right bar expanded",
         [](Toolbars& t) {
             // Three spaces count as no visible message for the button, which is shown; " Hi " in
             // the next row has visible text and hides it.
             KES::Pack::STAGEs().main.onloadmsg.msg.TransMsg = "   ";
             t.Bar().RightBar.expanded = true;
         },
         {{"ONLOADMSG", true}}},
        {"a visible on-load message",
         [](Toolbars& t) {
             KES::Pack::STAGEs().main.onloadmsg.msg.TransMsg = " Hi ";
             t.Bar().RightBar.expanded = true;
         },
         {{"ONLOADMSG", false}}},
    };
    // One scene serves the whole table, so whatever a row sets must be put back at the top of the
    // loop, or it leaks into the rows after it.
    Build(1280, 720, 96);
    Ext().Generate_InterfaceWindows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to plain dissection on a 3D scene on the desktop.
        platform::SystemInfo::setPlatform(platform::PlatformKind::LinuxDesktop);
        platform::SystemInfo::setSystemLanguage(platform::SystemLanguage::English);
        KES::Pack::GUIs().show_InAppRating = false;
        KES::Pack::STAGEs().main.PUZZLE.puzzle_alias.clear();
        KES::Pack::STAGEs().main.onloadmsg.msg.TransMsg.clear();
        History(0, -1);
        Bar().LeftBar.expanded = Bar().RightBar.expanded = false;
        // SHOWMENURIGHT depends on the count left by the last frame: 1 hides it and 2 shows it. No
        // frame is drawn inside this loop, so the value set here or by a row is the one its
        // predicate sees.
        Bar().RightBar.ActiveCount = 0;
        Bar().Set_ExtensionInterface(nullptr);
        Dissection3D();
        // Has to come after the reset, which ends in plain dissection, and before the check that
        // runs the predicates on the changed state.
        c.setup(*this);
        Bar().CheckVisibilities();
        for (const Expect& e : c.expect) {
            SCOPED_TRACE(e.id);
            EXPECT_EQ(Button(e.id).active, e.active);
            if (e.enfatized) {
                EXPECT_EQ(Button(e.id).enfatized, *e.enfatized);
            }
        }
    }
}

// Calls the actions directly, so neither a button's visibility nor the folding that goes with a
// click plays a part. The blocks run in order on one scene and pass their state on, which is why
// they set the panels and flags they depend on.
TEST_F(Toolbars, ActionEdgeCases) {
    Build(1280, 720, 96);
    Ext().Generate_InterfaceWindows();
    Dissection3D();
    auto& bar = Bar();
    auto& browser = Get<GUI_BROWSER>();
    const KES::FxArgs none;
    {
        SCOPED_TRACE("the first browser call browses the home page");
        platform::LogCapture log;
        // The home page has the address "bwm=0", and the log line is the trace that browsing has
        // started. The next block uses the absence of such a line to show that nothing was loaded.
        bar.TOOGLE_GUI_BROWSER(none);
        EXPECT_EQ(bar.Get_ExtensionIF(), &Ext().IF_EXT_BROWSER);
        EXPECT_TRUE(log.contains("browserurlbwm=0"));
    }
    {
        SCOPED_TRACE("back from the puzzle to the newest ordinary page");
        auto page = std::make_shared<KES::BROWSER_lib::bw_framework>();
        page->interfaz = Interfaz::browser;
        browser.historial = KES::BROWSER_lib::bw_history();
        // The history holds this one ordinary page, while the framework made below is a puzzle
        // that is not part of it.
        browser.historial.AddStep(std::make_shared<KES::BROWSER_lib::bw_history_step>("bwm=0", page, true));
        browser.fw = std::make_shared<KES::BROWSER_lib::bw_framework>();
        browser.fw->interfaz = Interfaz::puzzle;
        browser.interfaz = Interfaz::puzzle;
        platform::LogCapture log;
        bar.Set_ExtensionInterface(nullptr);
        bar.TOOGLE_GUI_BROWSER(none);
        // Compares pointers: the very page from the history has to come back, not a new one with
        // the same address.
        EXPECT_EQ(browser.fw, page);
        EXPECT_EQ(browser.interfaz, Interfaz::browser);
        EXPECT_FALSE(log.contains("browserurl"));
    }
    {
        SCOPED_TRACE("the quiz needs three rendered labels");
        auto arrays = platform::Scene::current().createObject("ARRAYS");
        // The component is added after Build, so the bar's pointer to it is set by hand.
        bar.LABELS_Script_ = arrays->addComponent<LABELS_Script>().get();
        auto list = std::make_shared<KES::LABELS_lib::ATLAS_LabelList>();
        KES::Pack::STAGEs().main.LABELs.selectedLL = list;
        // The labels are marked as rendered before they go into the list, because the quiz asks
        // for rendered labels. The id is built from the list's current count.
        auto add = [&] {
            auto label = std::make_shared<KES::LABELS_lib::ATLAS_Labels>();
            label->NULL_ = false;
            label->SetID("lb" + std::to_string(list->count));
            label->rendered = true;
            list->Anadir_Label(label);
        };
        add();
        add();
        auto& creator = Get<GUI_TESTCREATOR>();
        bar.TOOGLE_GUI_QUIZ(none);
        // Two labels are one short, so nothing is created; the third one added below brings the
        // counter to 1.
        EXPECT_EQ(creator.EnvironmentsCreated, 0);
        add();
        bar.TOOGLE_GUI_QUIZ(none);
        EXPECT_EQ(creator.EnvironmentsCreated, 1);
    }
    {
        SCOPED_TRACE("the on-load message: empty opens the editor and stays empty; blank shows");
        auto& modal = Get<GUI_MODALWINDOW>();
        // A reference to the stage's own message, so the texts assigned below are what the action
        // reads.
        auto& msg = KES::Pack::STAGEs().main.onloadmsg.msg;
        msg = KES::TRANS_lib::TransHelper();
        bar.TOOGLE_GUI_ONLOADMSG(none);
        EXPECT_EQ(modal.onloadmsg_status, GUI_MODALWINDOW::Onloadmsg_status::editing);
        // Opening the editor must not write anything into the message, or an untouched message
        // would no longer count as empty.
        EXPECT_TRUE(msg.TransMsg.empty());
        EXPECT_TRUE(bar.GetOnloadmsgFX().Live());
        // Unlike the button's visibility rule, the action tells blank from empty: three spaces are
        // a message to show, and only the empty text leads to the editor.
        msg.TransMsg = "   ";
        bar.TOOGLE_GUI_ONLOADMSG(none);
        EXPECT_EQ(modal.onloadmsg_status, GUI_MODALWINDOW::Onloadmsg_status::showing);
    }
    {
        SCOPED_TRACE("settings: a click closes the open panel, a direct call on an expanded bar reopens it");
        auto& settings = Get<GUI_AJUSTES>();
        bar.Set_ExtensionInterface(&Ext().IF_EXT_AJUSTES);
        bar.LeftBar.expanded = false;
        bar.TOOGLE_GUI_AJUSTES(none);
        EXPECT_EQ(bar.Get_ExtensionIF(), nullptr);
        bar.Set_ExtensionInterface(&Ext().IF_EXT_AJUSTES);
        // Any value but 0 would do: the reopened panel has to start at 0 again, not where it was
        // left.
        settings.opciones_menu = 3;
        bar.LeftBar.expanded = true;
        bar.TOOGLE_GUI_AJUSTES(none);
        EXPECT_EQ(bar.Get_ExtensionIF(), &Ext().IF_EXT_AJUSTES);
        EXPECT_EQ(settings.opciones_menu, 0);
        bar.LeftBar.expanded = false;
    }
    {
        SCOPED_TRACE("the demo account never opens the environment editor");
        // Shift stays held over both calls and is let go at the end of the block, because the
        // blocks after it share the same stage.
        KES::Pack::STAGEs().main.ACT.AA.SHIFTPRESSED = true;
        KES::Pack::USER().CREDS.demo = false;
        bar.TOOGLE_GUI_ENVIRONMENT(none);
        EXPECT_EQ(bar.Get_ExtensionIF(), &Ext().IF_EXT_ENVIRONMENT);
        KES::Pack::USER().CREDS.demo = true;
        bar.TOOGLE_GUI_ENVIRONMENT(none);
        EXPECT_EQ(bar.Get_ExtensionIF(), nullptr);
        KES::Pack::STAGEs().main.ACT.AA.SHIFTPRESSED = false;
    }
    {
        SCOPED_TRACE("the social page opens only through the URL opener, and only when there is one");
        atlas::test::UrlOpenerRecorder opener;
        // With an empty address the action must not reach the opener at all, so the recorder stays
        // without a call.
        KES::Pack::ENLACER().SocialUrl_Facebook.clear();
        bar.TOOGLE_GUI_FACEBOOK(none);
        EXPECT_TRUE(opener.calls().empty());
        KES::Pack::ENLACER().SocialUrl_Facebook = "https://example.org/atlas";
        bar.TOOGLE_GUI_FACEBOOK(none);
        // Stops the test if there is no call, since the next line reads the first entry. The
        // address is the last element of that entry.
        ASSERT_EQ(opener.calls().size(), 1u);
        EXPECT_EQ(opener.calls()[0].back(), "https://example.org/atlas");
    }
    {
        SCOPED_TRACE("the menu button on a hidden bar opens the browser");
        browser.fw = std::make_shared<KES::BROWSER_lib::bw_framework>();
        browser.fw->view = KES::BROWSER_lib::bw_framework_view::C;
        bar.Set_ExtensionInterface(nullptr);
        // With the left bar hidden, the menu button opens the browser instead of expanding the
        // bar, so `expanded` stays false as the settings block left it.
        bar.LeftBarHidden = true;
        bar.TOOGLE_GUI_SHOWMENU(none);
        EXPECT_EQ(bar.Get_ExtensionIF(), &Ext().IF_EXT_BROWSER);
        EXPECT_FALSE(bar.LeftBar.expanded);
    }
}

// The actions of the other buttons: the flash hints, the view menu, the floating and side panels
// they toggle, the creations page and the two notices.
TEST_F(Toolbars, TheOtherButtonsActions) {
    // Replaces the set chosen in SetUp: the scene gets the browser and GUI_HOTCOMP, but no undo
    // history, settings or quiz creator.
    extraComponents = [](platform::SceneObject& gui) {
        gui.addComponent<GUI_BROWSER>();
        gui.addComponent<GUI_HOTCOMP>();
    };
    Build(1280, 720, 96);
    Ext().Generate_InterfaceWindows();
    Dissection3D();
    auto& bar = Bar();
    auto& flash = Get<GUI_FLASH>();
    auto& AA = KES::Pack::STAGEs().main.ACT.AA;
    const KES::FxArgs none;
    using Action = void (GUI_BAR::*)(const KES::FxArgs&);
    using KES::AA_lib::mouseTool;
    const auto queued = [&](std::size_t i) { return flash.FH.msg_array[i]; };
    {
        SCOPED_TRACE("performance: the one hint, a minute long, with the button's picture");
        // Queues another message first, so that finding the hint in slot 0 with a count of 1
        // proves that the action clears the queue.
        flash.FH.AddMsg(std::make_shared<FlashMsg>("earlier", 5.0f));
        bar.TOOGLE_GUI_PERFORMANCE(none);
        ASSERT_TRUE(queued(0));
        EXPECT_EQ(queued(0)->msg, "\n" + KES::TRANS_lib::GuiText(480) + "\n");
        EXPECT_FLOAT_EQ(queued(0)->duration, 60.0f);
        EXPECT_EQ(queued(0)->TX, bar.UIBut_PERFORMANCE.get());
        EXPECT_EQ(flash.FH.count, 1);
    }
    {
        SCOPED_TRACE("the name tool's tap: its hint for five seconds");
        bar.TOOGLE_GUI_NAMETOOL(none);
        // The performance hint was in slot 0 and no frame has run since, so this hint has taken
        // its place.
        ASSERT_TRUE(queued(0));
        EXPECT_EQ(queued(0)->msg, KES::TRANS_lib::GuiText(926));
        EXPECT_FLOAT_EQ(queued(0)->duration, 5.0f);
        EXPECT_EQ(queued(0)->TX, bar.UIBut_NAMETOOL.get());
    }
    {
        SCOPED_TRACE("the view button opens the central menu's views panel");
        bar.TOOGLE_GUI_VIEW(none);
        EXPECT_EQ(Get<GUI_TOOLS>().CentralMenu, 60);
        Get<GUI_TOOLS>().CentralMenu = 0;
    }
    {
        SCOPED_TRACE("the timeline toggles its floating panel; an expanded bar keeps it open");
        bar.TOOGLE_GUI_TIMELINE(none);
        EXPECT_EQ(bar.Get_EasyIF(), &Ext().IF_EXT_TIMELINE_easy);
        // The three calls build on each other: the first opens the panel, the second finds it open
        // on an expanded bar and keeps it, and the third, on a folded bar, closes it.
        bar.LeftBar.expanded = true;
        bar.TOOGLE_GUI_TIMELINE(none);
        EXPECT_EQ(bar.Get_EasyIF(), &Ext().IF_EXT_TIMELINE_easy);
        bar.LeftBar.expanded = false;
        bar.TOOGLE_GUI_TIMELINE(none);
        EXPECT_EQ(bar.Get_EasyIF(), nullptr);
    }
    // Pointers to members let one loop run the same steps for three actions and the panel that
    // belongs to each.
    const struct Toggle {
        const char* name;
        Action action;
        KES::GUI_lib::InterfaceWindow GUI_EXTENSION::*panel;
        bool dropsTheTool;
    } toggles[] = {
        {"personal", &GUI_BAR::TOOGLE_GUI_PERSONAL, &GUI_EXTENSION::IF_EXT_PERSONAL, true},
        {"histology", &GUI_BAR::TOOGLE_GUI_HISTOLOGY, &GUI_EXTENSION::IF_EXT_HISTOLOGY, false},
        {"tutorial", &GUI_BAR::TOOGLE_GUI_TUTORIAL, &GUI_EXTENSION::IF_EXT_TUTORIAL, false},
    };
    for (const auto& t : toggles) {
        SCOPED_TRACE(t.name);
        bar.Set_ExtensionInterface(nullptr);
        // A tool has to be in hand before the action runs, or the difference between dropping it
        // and keeping it would not show.
        AA.MouseTool = mouseTool::nametool;
        (bar.*t.action)(none);
        EXPECT_EQ(bar.Get_ExtensionIF(), &(Ext().*t.panel));
        EXPECT_EQ(AA.MouseTool == mouseTool::nothing, t.dropsTheTool);
        (bar.*t.action)(none);
        EXPECT_EQ(bar.Get_ExtensionIF(), nullptr) << "a second press closes it";
    }
    AA.MouseTool = mouseTool::nothing;
    {
        SCOPED_TRACE(
            "the right bar's menu button on a hidden right bar closes the side panel, not the sign-in");
        bar.RightBarHidden = true;
        bar.MoreThanHalfScreen = false;
        bar.Set_ExtensionInterface(&Ext().IF_EXT_PERSONAL);
        // The test asks that the flag flips, whatever it was before, so it does not depend on how
        // the earlier blocks left the bar.
        const bool expanded = bar.RightBar.expanded;
        bar.TOOGLE_GUI_SHOWMENURIGHT(none);
        EXPECT_EQ(bar.Get_ExtensionIF(), nullptr);
        EXPECT_NE(bar.RightBar.expanded, expanded);
        bar.Set_ExtensionInterface(&Ext().IF_EXT_LOGIN);
        bar.TOOGLE_GUI_SHOWMENURIGHT(none);
        EXPECT_EQ(bar.Get_ExtensionIF(), &Ext().IF_EXT_LOGIN);
        // The counter-check: the same panel that was closed on a hidden bar has to stay open when
        // the bar is shown.
        bar.RightBarHidden = false;
        bar.Set_ExtensionInterface(&Ext().IF_EXT_PERSONAL);
        bar.TOOGLE_GUI_SHOWMENURIGHT(none);
        EXPECT_EQ(bar.Get_ExtensionIF(), &Ext().IF_EXT_PERSONAL) << "a shown right bar leaves the panel";
        bar.Set_ExtensionInterface(nullptr);
    }
    {
        SCOPED_TRACE("the bookmark opens the creations page, once");
        auto& browser = Get<GUI_BROWSER>();
        bar.TOOGLE_GUI_BOOKMARK(none);
        EXPECT_EQ(bar.Get_ExtensionIF(), &Ext().IF_EXT_BROWSER);
        ASSERT_TRUE(browser.fw);
        EXPECT_EQ(browser.fw->url, "creations");
        // Holding the first page keeps it alive, so equal pointers after the second press mean
        // that no new page was made.
        const auto page = browser.fw;
        bar.TOOGLE_GUI_BOOKMARK(none);
        EXPECT_EQ(browser.fw, page) << "the page shown stays as it is";
    }
    const struct Notice {
        const char* name;
        Action action;
        GUI_ADDS::AddType type;
    } notices[] = {
        {"rating", &GUI_BAR::TOOGLE_GUI_RATING, GUI_ADDS::AddType::Rating},
        {"translate", &GUI_BAR::TOOGLE_GUI_TRANSLATE, GUI_ADDS::AddType::Translate},
    };
    for (const auto& n : notices) {
        SCOPED_TRACE(n.name);
        auto& adds = Get<GUI_ADDS>();
        // Cleared for each notice, so the type found afterwards comes from this action and not
        // from the one before.
        adds.SelectAdd(GUI_ADDS::AddType::undefined);
        AA.MouseTool = mouseTool::nametool;
        (bar.*n.action)(none);
        EXPECT_EQ(adds.CurrentAddType, n.type);
        EXPECT_EQ(AA.MouseTool, mouseTool::nothing);
    }
}

TEST_F(Toolbars, HoldingBOpensTheBrowserWhileItsButtonShows) {
    Build(1280, 720, 96);
    Ext().Generate_InterfaceWindows();
    Frame();
    // Outside dissection the button is hidden: B does nothing.
    Play("keydown B\nwait 12\nkeyup B\n", {}, 1);
    EXPECT_EQ(Bar().Get_ExtensionIF(), nullptr);
    Dissection3D();
    Play("keydown B\nwait 12\nkeyup B\n", {}, 1);
    EXPECT_EQ(Bar().Get_ExtensionIF(), &Ext().IF_EXT_BROWSER);
    EXPECT_TRUE(Button("TOOGLE_BROWSER").enfatized);
}

TEST_F(Toolbars, TheControllerNamesThePeersTheSceneLacksOnce) {
    // Has to start before Build, because the message is written while the scene is being set up.
    platform::LogCapture log;
    Build(1280, 720, 96);
    EXPECT_EQ(controller->GUI_BROWSER_Script, &Get<GUI_BROWSER>());
    EXPECT_EQ(controller->STATER_Script_, &Get<STATER_Script>());
    EXPECT_EQ(controller->GUI_HTML_Script, nullptr);
    // One message names the missing peers together: the count is 1 although two names are looked
    // for below.
    EXPECT_EQ(log.count(platform::LogLevel::Message, "GUI_CONTROLLER: not on the scene"), 1);
    EXPECT_TRUE(log.contains("GUI_HTML"));
    EXPECT_TRUE(log.contains("GUI_TABLEVIEWER"));
}

TEST_F(Toolbars, AButtonWhosePeerIsMissingDoesNothingAndSaysSoOnce) {
    // Cleared before Build, so the actions below meet a scene without the components they work on.
    extraComponents = nullptr; // no browser, no undo history
    platform::LogCapture log;
    Build(1280, 720, 96);
    auto& bar = *platform::Scene::current().findComponent<GUI_BAR>();
    bar.TOOGLE_GUI_BROWSER(KES::FxArgs{});
    bar.TOOGLE_GUI_BROWSER(KES::FxArgs{});
    bar.TOOGLE_GUI_REDO(KES::FxArgs{});
    EXPECT_EQ(bar.Get_ExtensionIF(), nullptr);
    // Two presses give one warning, and the redo button gives one of its own for STATER_Script:
    // the limit of one applies to each missing peer, not to the bar as a whole.
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "GUI_BAR: no GUI_BROWSER on the scene"), 1);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "GUI_BAR: no STATER_Script on the scene"), 1);
}

} // namespace
