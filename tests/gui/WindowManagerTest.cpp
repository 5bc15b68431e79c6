// The window manager in recorded passes: its window slots and their order, the panels, the
// bar sizes, the pointer, the central menu, the notice, ESC and the error window.
#include "GuiShellFrames.h"

#include "annotation/TEST_Script.h"
#include "core/AtlasStage.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_ADDS.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_ERROR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "interaction/AA_lib.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/GUI_TOOLS.h"
#include "platform/base/LogCapture.h"
#include "platform/gui/Gui.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using KES::GUI_lib::GUIStep;
using platform::GuiControlKind;
using platform::GuiRect;
using Window = KES::GUI_lib::InterfaceWindow;

// Tests build the shell, change shared state through these accessors, run frames and read the
// record of the last pass back. A change therefore shows in Order and WindowBegin only after
// another Frame.
class WindowManager : public atlas::test::GuiShellFrames {
  protected:
    // Dereferences the lookup at once, so the component has to be in the current scene already.
    // The tests call Build before they use it.
    template <class T> T& Get() { return *platform::Scene::current().findComponent<T>(); }
    GUI_BAR& Bar() { return Get<GUI_BAR>(); }
    GUI_EXTENSION& Ext() { return Get<GUI_EXTENSION>(); }
    KES::AA_lib::Actions& AA() { return KES::Pack::STAGEs().main.ACT.AA; }

    // The manager's windows of the last pass, front first.
    std::vector<int> Order() {
        // Windows with other ids may be in the pass as well. They are dropped here, so an expected
        // order lists only these ids and a missing one means that its window was not drawn.
        static const std::vector<int> ours{101, 102, 104, 105, 106, 107, 108, 128, 129};
        std::vector<int> order;
        for (int id : LastPass().windowOrder)
            if (std::find(ours.begin(), ours.end(), id) != ours.end()) order.push_back(id);
        return order;
    }
    // Null when the window was not begun in the last pass. Otherwise the result points into that
    // pass's record, so read it before running another frame.
    const platform::GuiRecord* WindowBegin(int id) {
        for (const auto& r : LastPass().controls)
            if (r.kind == GuiControlKind::WindowBegin && r.windowId == id) return &r;
        return nullptr;
    }
    // Waits at most 60 frames for the message to be ready. The ASSERT leaves only this helper and
    // not the calling test, which goes on to its own checks.
    void ShowFlash() {
        Get<GUI_FLASH>().RefreshFlashMsg("Hello", 20.0f);
        for (int i = 0; i < 60 && !Get<GUI_FLASH>().IsAFHReady(); ++i)
            Frame();
        ASSERT_TRUE(Get<GUI_FLASH>().IsAFHReady());
    }
    // Escape is heard only once the keyboard has listened for five frames.
    void EscListening() {
        // Six frames, one more than the keyboard needs, so a key played next is heard.
        for (int i = 0; i < 6; ++i)
            Frame();
    }
    // A panel with one button at (10, 10, 100, 40) of its window at (100, 100).
    void PanelWithButton(Window& panel, bool& pressed) {
        // Both panel and pressed are captured by reference and must outlive the frames that draw
        // the panel. The callback also sets the panel's area, so the area has its value only once
        // a frame has run.
        panel.Set_InterfaceFx([&panel, &pressed](const KES::FxArgs&) {
            panel.TotalArea = {100, 100, 300, 300};
            if (platform::Gui::button({10, 10, 100, 40}, "Go")) pressed = true;
        });
    }
};

// Fills a slot without drawing anything: the slot's window is still begun and takes its place in
// the order.
const KES::FxHandler::Callback kDrawNothing = [](const KES::FxArgs&) {};

// Fills the slots side by side to fix their stacking, then takes them away in two steps: the lite
// interface leaves two windows, and an error leaves only its own.
TEST_F(WindowManager, EverySlotOpenStacksFrontToBack) {
    Build(1280, 720, 96);
    controller->SetCurrentStep(GUIStep::dissection);
    Ext().Generate_InterfaceWindows();
    Bar().Set_ExtensionInterface(&Ext().IF_EXT_AJUSTES);
    Bar().Set_EasyInterface(&Ext().IF_EXT_TIMELINE_easy);
    Bar().SetOnloadmsgFX(kDrawNothing);
    Bar().SetCentralFX(kDrawNothing);
    Get<GUI_ADDS>().SelectAdd(GUI_ADDS::AddType::Rating);
    // Comes last because it runs frames until the message is ready, by which time the other slots
    // are already filled.
    ShowFlash();
    Frame();
    EXPECT_EQ(Order(), (std::vector<int>{106, 104, 102, 128, 101, 108, 129, 107}));
    // The message has to be a button of window 106 with an area that is not empty. A recorded
    // button without any area would not count as shown.
    bool message = false;
    for (const auto& r : LastPass().controls)
        message = message || (r.windowId == 106 && r.kind == GuiControlKind::Button && r.caption == "Hello" &&
                              !r.placed.empty());
    EXPECT_TRUE(message);

    // The lite interface keeps the flash window and the floating panel.
    controller->INTERFAZLITE = true;
    Frame();
    EXPECT_EQ(Order(), (std::vector<int>{106, 107}));
    // The lite interface is still on here, and the error window replaces even the two windows it
    // had kept.
    controller->ErrorMSG("Title", "Message", "");
    Frame();
    EXPECT_EQ(Order(), (std::vector<int>{105}));
}

// The same click is played twice. The first proves that it reaches the panel's button, so the
// second, which does nothing, can only be the error window's doing.
TEST_F(WindowManager, TheErrorWindowAloneIsDrawnAndTakesTheClicks) {
    Build(1280, 720, 96);
    controller->SetCurrentStep(GUIStep::dissection);
    Window panel{"panel"};
    bool pressed = false;
    PanelWithButton(panel, pressed);
    Bar().Set_ExtensionInterface(&panel);
    Frame();
    Frame();
    // In the window at (100, 100) the button covers x 110 to 210 and y 110 to 150 from the top.
    // The click at 720 - 590 = 130 from the top is halfway down it.
    Play("click 150 590\n", {}, 1); // the button's centre, y from the bottom
    ASSERT_TRUE(pressed);
    // Cleared so that the last check sees the second click only.
    pressed = false;
    controller->ErrorMSG("Title", "Message", "");
    Frame();
    Frame();
    EXPECT_EQ(Order(), (std::vector<int>{105}));
    Play("click 150 590\n", {}, 1);
    EXPECT_FALSE(pressed);
}

TEST_F(WindowManager, ConnectionErrorShowsTheFullScreenWindowUntilClosed) {
    Build(1280, 720, 96);
    auto& enlacer = KES::Pack::ENLACER();
    enlacer.Launch_ErrorFX(KES::ERROR_arg(false, "Connection lost", "Retrying", "", "", "", "", ""));
    Frame();
    Frame();
    EXPECT_TRUE(controller->GUI_ERROR);
    // The window reaches 2 pixels past the screen on each side: 1280 + 4 by 720 + 4, starting at
    // -2.
    EXPECT_EQ(Bar().ERROR_windowRectangle, (GuiRect{-2, -2, 1284, 724}));
    const auto* window = WindowBegin(105);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->placed, (GuiRect{-2, -2, 1284, 724}));
    EXPECT_EQ(LastPass().windowOrder.front(), 105);
    bool title = false;
    for (const auto& r : LastPass().controls)
        title = title || (r.kind == GuiControlKind::Label && r.windowId == 105 && r.style == "h4_center");
    EXPECT_TRUE(title);
    // One frame after closing, both the flag and the window have to be gone.
    enlacer.Close_ErrorFX();
    Frame();
    EXPECT_FALSE(controller->GUI_ERROR);
    EXPECT_EQ(WindowBegin(105), nullptr);
}

TEST_F(WindowManager, EscClosesAnErrorWindowWithABackButton) {
    Build(1280, 720, 96);
    // The leading true gives the window its back button, and with it Escape may close the window.
    // The next test passes false.
    controller->ErrorMSG(true, "Title", "Message", "");
    EscListening();
    Play("key Escape\n", {}, 1);
    EXPECT_FALSE(controller->GUI_ERROR);
}

TEST_F(WindowManager, EscLeavesAnErrorWindowWithoutABackButton) {
    Build(1280, 720, 96);
    controller->ErrorMSG(false, "Title", "Message", "");
    Frame();
    Play("key Escape\n", {}, 1);
    EXPECT_TRUE(controller->GUI_ERROR);
}

// Covers three rules of the panel slots: a replaced panel's closing hook runs while it is still
// stored, setting the stored panel again does not close it, and only the side slot touches the
// camera's frustum and the message queue.
TEST_F(WindowManager, PanelsRunClosingHooksAndTheirSideEffects) {
    Build(1280, 720, 96);
    auto& bar = Bar();
    Window A{"A"}, B{"B"};
    std::vector<std::string> calls;
    // The hook notes what the slot holds at the moment it runs. If the slot were overwritten
    // before the hook ran, the text would be "A closing late".
    A.Set_OnClosingFx([&](const KES::FxArgs&) {
        calls.push_back(bar.Get_ExtensionIF() == &A ? "A closing, A still stored" : "A closing late");
    });
    bar.Set_ExtensionInterface(&A);
    bar.Set_ExtensionInterface(&B);
    EXPECT_EQ(calls, (std::vector<std::string>{"A closing, A still stored"}));
    EXPECT_EQ(bar.Get_ExtensionIF(), &B);

    struct Case {
        const char* name;
        bool side; // Set_ExtensionInterface, else Set_EasyInterface
        bool touchesFrustumAndQueue;
    };
    for (const Case c : {Case{"side panel again", true, true}, Case{"floating panel", false, false}}) {
        SCOPED_TRACE(c.name);
        calls.clear();
        Window& again = c.side ? B : A;
        // Puts A into the floating slot first, so that the call under test sets a panel that is
        // already there. B is in the side slot from above.
        if (!c.side) bar.Set_EasyInterface(&again);
        auto& cam = KES::Pack::STAGEs().main.CAMARA;
        Frame();
        // Planted after the frame, so a change seen below comes from the setter and not from the
        // pass. The 1 in x is the mark to look for.
        cam.ScreenFrustrum = {1, 2, 3, 4};
        Get<GUI_FLASH>().FH.AddMsg(std::make_shared<FlashMsg>());
        controller->unfocus = false;
        c.side ? bar.Set_ExtensionInterface(&again) : bar.Set_EasyInterface(&again);
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(controller->unfocus);
        // Compared with the flag, so both outcomes are checked: the side slot empties the queue
        // and replaces the frustum, the floating slot leaves the message and the 1 in place.
        EXPECT_EQ(Get<GUI_FLASH>().FH.count == 0, c.touchesFrustumAndQueue);
        EXPECT_EQ(cam.ScreenFrustrum.x != 1, c.touchesFrustumAndQueue);
        // Removes the message that the floating case leaves in the queue.
        Get<GUI_FLASH>().FH.Clear();
    }

    Window W{"W"};
    std::vector<int> ran;
    // Set replaces what was there and Add appends: the hook for 1 is lost to the one for 2, then 3
    // joins it, which gives {2, 3} in that order.
    W.Set_OnClosingFx([&](const KES::FxArgs&) { ran.push_back(1); });
    W.Set_OnClosingFx([&](const KES::FxArgs&) { ran.push_back(2); });
    W.Add_OnClosingFx([&](const KES::FxArgs&) { ran.push_back(3); });
    W.Launch_OnClosingFx(KES::FxArgs{});
    EXPECT_EQ(ran, (std::vector<int>{2, 3}));
    Window none{"none"};
    none.Launch_OnClosingFx(KES::FxArgs{}); // nothing to run
    // The slots hold the addresses of windows local to this test, so they are emptied while the
    // windows still exist.
    bar.Set_ExtensionInterface(nullptr);
    bar.Set_EasyInterface(nullptr);
}

TEST_F(WindowManager, MoreThanHalfScreenOnTheThreeQuarterRule) {
    Build(1280, 720, 96);
    controller->SetCurrentStep(GUIStep::dissection);
    // The bar's 32 count along with the panel's width, and both limits must be exceeded. 32 + 929
    // = 961 is over 960 and covers; 32 + 928 = 960 only reaches it; and 1000 is wide enough, but a
    // height of 540 is not over 540.
    struct Case {
        float width, height;
        bool covers;
    };
    // The folded left bar is 32 wide; three quarters of the screen are 960 x 540.
    for (const Case c : {Case{929, 600, true}, Case{928, 600, false}, Case{1000, 540, false}}) {
        Window panel{"panel"};
        panel.Set_InterfaceFx([&](const KES::FxArgs&) { panel.TotalArea = {32, 0, c.width, c.height}; });
        Bar().Set_ExtensionInterface(&panel);
        // The panel's area is set while it is drawn, so the first frame supplies it and the result
        // is read after a second one.
        Frame();
        Frame();
        EXPECT_EQ(Bar().MoreThanHalfScreen, c.covers) << c.width << " x " << c.height;
        // The panel ends with this round of the loop, so its address must leave the slot first.
        Bar().Set_ExtensionInterface(nullptr);
    }
}

// A call to CheckVisibilities counts at once and is repeated at the end of the frame. Two calls
// make 2 checks now and 4 after the frame, and with a single button the predicate runs once for
// each.
TEST_F(WindowManager, VisibilityChecksWalkNowAndAtTheFrameEnd) {
    Build(1280, 720, 96);
    auto& bar = Bar();
    // One button of our own in place of the table's.
    bar.LeftBar.UIGroups.assign(1, nullptr);
    // The count goes back to zero together with the groups, leaving one free place for the group
    // added below.
    bar.LeftBar.GroupCount = 0;
    bar.RightBar.UIGroups.clear();
    bar.RightBar.GroupCount = 0;
    int predicateRuns = 0;
    auto group = std::make_shared<UIGroup>(2);
    group->Add_UIButt(std::make_shared<UIButt>("B", 0, true, false, false, false, false, nullptr,
                                               UIButt::Handlers{}, UIButt::Handlers{}, visibility{},
                                               [&](const KES::FxArgs&) { ++predicateRuns; }));
    bar.LeftBar.Add_UIGroup(group);
    // The first frames also see the camera come to rest, which runs its own check.
    for (int i = 0; i < 3; ++i)
        Frame();
    // Baselines are taken only after the camera has come to rest, since its own check would
    // otherwise be counted too.
    const int before = bar.VisibilityChecks;
    predicateRuns = 0;
    bar.CheckVisibilities();
    bar.CheckVisibilities();
    EXPECT_EQ(bar.VisibilityChecks, before + 2);
    Frame();
    EXPECT_EQ(bar.VisibilityChecks, before + 4);
    EXPECT_EQ(predicateRuns, 4);
    // Setting the step that is already current still runs a check, and does so immediately,
    // without waiting for a frame.
    controller->SetCurrentStep(controller->GetCurrentStep());
    EXPECT_EQ(predicateRuns, 5);
}

TEST_F(WindowManager, RightBarShrinksItsButtonsToFitTheScreen) {
    Build(1280, 300, 96);
    // The count is planted directly, without adding real buttons. An even share would be 300 / 10
    // = 30 pixels; the bar settles on 28, so ten buttons take 280 of the 300.
    Bar().RightBar.ActiveCount = 10;
    Frame();
    EXPECT_EQ(Bar().buttWidthHeight_right, 28);
    EXPECT_EQ(Bar().RIGHT_windowRectangle, (GuiRect{1280 - 28, 0, 28, 300}));
    // However many buttons, a button keeps at least one pixel.
    Bar().RightBar.ActiveCount = 1000;
    Frame();
    // An even share of 300 / 1000 would round down to nothing, so the lower limit decides.
    EXPECT_EQ(Bar().buttWidthHeight_right, 1);
}

// Three widths matter: 24 while the bar is hidden, 32 folded and 200 expanded. The way between
// them is animated over several frames.
TEST_F(WindowManager, LeftBarFoldsWhenHiddenAndGrowsToItsFullWidth) {
    Build(1280, 720, 96);
    Frame();
    Frame(); // the pointer's first deltas are behind
    EXPECT_TRUE(Bar().LeftBarHidden);
    EXPECT_EQ(Bar().LEFT_windowRectangle.width, 24);
    EXPECT_EQ(Bar().LEFT_windowRectangle.height, 32);
    // A pointer moving outside an expanded bar folds it again, so the bar is expanded only once
    // the first deltas are past.
    controller->SetCurrentStep(GUIStep::dissection);
    Bar().LeftBar.expanded = true;
    float last = 0;
    for (int i = 0; i < 40; ++i) {
        Frame();
        // Equal widths are allowed because the bar stands still once it is full. A step backwards
        // is not.
        EXPECT_GE(Bar().LEFT_windowRectangle.width, last);
        last = Bar().LEFT_windowRectangle.width;
    }
    EXPECT_EQ(last, 200);
    // Further frames must not carry the width past 200 or let it swing back.
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_EQ(Bar().LEFT_windowRectangle.width, 200);
    }
    Bar().LeftBar.expanded = false;
    for (int i = 0; i < 40; ++i)
        Frame();
    // Folds to 32 and not to the 24 from the start, because the bar is no longer hidden.
    EXPECT_EQ(Bar().LEFT_windowRectangle.width, 32);
}

// Calls the panel methods directly and reads the area each one works out from the main area, the
// left bar or the quiz counts.
TEST_F(WindowManager, PanelRectangles) {
    Build(1280, 720, 96);
    Frame();
    auto& ext = Ext();
    // No frame runs from here on, so the areas and widths planted by hand are still in place when
    // the methods read them.
    controller->MainArea = {0, 0, 1000, 720};
    ext.EXT_PERSONAL();
    EXPECT_EQ(ext.IF_EXT_PERSONAL.TotalArea.width, 1000);
    // On the narrower main area the panel took the full 1000; with 1200 there is room for a column
    // of 300.
    controller->MainArea = {0, 0, 1200, 720};
    ext.EXT_PERSONAL();
    EXPECT_EQ(ext.IF_EXT_PERSONAL.TotalArea.width, 300);
    controller->MainArea = {24, 0, 1256, 720};
    ext.EXT_HTML_easy();
    // The main area grown by 2 pixels on each side: 24 - 2 = 22, 1256 + 4 = 1260 and 720 + 4 =
    // 724.
    EXPECT_EQ(ext.IF_EXT_HTML_easy.TotalArea, (GuiRect{22, -2, 1260, 724}));
    Bar().LEFT_windowRectangle.width = 24;
    ext.EXT_TUTORIAL();
    // Starts where the left bar ends, at the 24 set just above.
    EXPECT_EQ(ext.IF_EXT_TUTORIAL.TotalArea, (GuiRect{24, -1, 300, 725}));
    auto& quiz = Get<TEST_Script>();
    quiz.TotalVisibleLabels = 10;
    quiz.AnsweredLabels = 3;
    ext.EXT_TEST_easy_FindWord();
    EXPECT_EQ(ext.IF_EXT_TEST_easy_FindWord.TotalArea.height, 375);
}

TEST_F(WindowManager, TheParkedCutSliderIsStillDrawnBelowTheScreen) {
    Build(1280, 720, 96);
    Ext().Generate_InterfaceWindows();
    Bar().Set_EasyInterface(&Ext().IF_EXT_DESLIZADOR);
    Frame();
    Frame();
    const auto* window = WindowBegin(107);
    ASSERT_NE(window, nullptr);
    // Two pixels below the 720 high screen: nothing of the slider can be seen, yet its window is
    // still begun in the pass.
    EXPECT_EQ(window->placed.y, 722);
}

TEST_F(WindowManager, PointerFoldsAnExpandedBarAndEnteringAPanelClearsTheTooltip) {
    Build(1280, 720, 96);
    controller->SetCurrentStep(GUIStep::dissection);
    // The first move produces a delta of its own. Waiting lets it pass before the bar is expanded,
    // or that delta could fold the bar.
    Play("move 600 300\nwait 2\n");
    Bar().LeftBar.expanded = true;
    Play("wait 3\n");
    EXPECT_TRUE(Bar().LeftBar.expanded); // a still pointer outside
    Play("move 610 300\nwait 1\n");
    EXPECT_FALSE(Bar().LeftBar.expanded);

    Window panel{"panel"};
    panel.Set_InterfaceFx([&](const KES::FxArgs&) { panel.TotalArea = {100, 0, 300, 720}; });
    Bar().Set_ExtensionInterface(&panel);
    Frame();
    // Set while the pointer is still at x 610, outside the panel's 100 to 400. The move to 350
    // enters the panel and has to clear it.
    controller->ToolTipMsg = "Femur";
    Play("move 350 300\n");
    EXPECT_TRUE(AA().MouseOverGUI_EXT);
    EXPECT_TRUE(controller->ToolTipMsg.empty());
    Bar().Set_ExtensionInterface(nullptr);
}

// Centred on its point and kept on the screen; over a toolbar it moves beside it. The views panel
// is as large as its picture.
TEST_F(WindowManager, TheCentralMenuStandsOnTheScreenClearOfTheBars) {
    Build(1280, 720, 96);
    controller->SetCurrentStep(GUIStep::dissection);
    Play("wait 3\n");
    auto& cursor = Get<GUI_CURSOR>();
    struct Case {
        const char* name;
        glm::vec2 point; // screen pixels from the bottom left
        int panel;
        GuiRect expected;
    };
    // Case one: y is 720 - 16 = 704 from the top, and centring 128 x 128 gives (1200, 640).
    // Keeping it on the screen gives (1152, 592), which overlaps the right bar, so it moves to
    // 1248 - 128 = 1120. Case two is held at x 0 and then moves to 32, past the left bar. Case
    // four ends at y 128, above the right bar's top at 400, so it stays at 1152.
    const Case cases[] = {
        {"the views from the right bar's last button", {1264, 16}, 60, {1120, 592, 128, 128}},
        {"the main menu at the left bar", {10, 360}, 0, {32, 300, 280, 120}},
        {"the selection menu in the middle", {640, 360}, 10, {580, 260, 120, 200}},
        {"the views above the right bar", {1270, 700}, 60, {1152, 0, 128, 128}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both bars are set afresh in each round and no frame runs in between, so the placement
        // uses exactly these rectangles.
        Bar().LEFT_windowRectangle = {0, 0, 32, 720};
        Bar().RIGHT_windowRectangle = {1248, 400, 32, 320};
        cursor.ShowCentralMenu(c.point, c.panel);
        EXPECT_EQ(Bar().CENT_windowRectangle, c.expected);
    }
}

TEST_F(WindowManager, CentralMenuPlacementAndClosing) {
    Build(1280, 720, 96);
    controller->SetCurrentStep(GUIStep::dissection);
    Play("wait 3\n"); // the pointer's first deltas are behind
    auto& tools = Get<GUI_TOOLS>();
    auto& cursor = Get<GUI_CURSOR>();
    cursor.ShowCentralMenu(glm::vec2(1279, 1), 10);
    // Centred on the corner the 120 x 200 menu would leave the screen, so it is pushed back to
    // 1280 - 120 = 1160 and 720 - 200 = 520.
    EXPECT_EQ(Bar().CENT_windowRectangle, (GuiRect{1160, 520, 120, 200}));
    EXPECT_EQ(tools.CentralMenu, 10);

    platform::LogCapture log;
    cursor.ShowCentralMenu(glm::vec2(640, 360), 0); // 280 x 120 around the centre
    Frame();
    // The drag starts inside the menu and ends outside. Where the press began decides, so the menu
    // stays; the click after it begins outside and closes it.
    Play("drag 640 360 100 100 4\n", {}, 2);
    EXPECT_TRUE(Bar().CentralMenuOpen());
    Play("click 100 100\n", {}, 2);
    EXPECT_FALSE(Bar().CentralMenuOpen());
    EXPECT_TRUE(log.contains("Closing CENTRAL"));

    cursor.ShowCentralMenu(glm::vec2(640, 360), 0);
    Play("click 640 360\n", {}, 2); // a press inside keeps it
    ASSERT_TRUE(Bar().CentralMenuOpen());
    // The touch begins at the same point as the click that kept the menu open, yet it closes the
    // menu.
    Play("touch 640 360 700 300\nnext\n", {}, 1);
    EXPECT_FALSE(Bar().CentralMenuOpen());
}

TEST_F(WindowManager, ANoticeClosesOnAClickOutsideItAndCoversThePanels) {
    Build(1280, 720, 96);
    controller->SetCurrentStep(GUIStep::dissection);
    Window panel{"panel"};
    bool pressed = false;
    PanelWithButton(panel, pressed);
    Bar().Set_ExtensionInterface(&panel);
    auto& notice = Get<GUI_ADDS>();
    // The click is the same in both rounds and misses the panel's button both times. Only the
    // closing of the notice depends on the lock.
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "closing disabled" : "closing allowed");
        platform::LogCapture log;
        // The offline notice leaves the lock as set (the rating prompt's page clears it).
        notice.SelectAdd(GUI_ADDS::AddType::OFF);
        notice.Disable_AddClose = locked;
        Frame();
        Frame();
        // Centred on the screen: (1280 - 400) / 2 = 440 and (720 - 260) / 2 = 230. The click, at x
        // 150 and 130 from the top, is outside.
        EXPECT_EQ(notice.AddCentralArea, (GuiRect{440, 230, 400, 260}));
        Play("click 150 590\n", {}, 1); // outside the content, over the panel's button
        EXPECT_FALSE(pressed);
        EXPECT_EQ(notice.CurrentAddType == GUI_ADDS::AddType::undefined, !locked);
        EXPECT_EQ(log.contains("Closing add clicking outside"), !locked);
    }
    Bar().Set_ExtensionInterface(nullptr);
}

// Escape empties the side slot and takes the emphasis off the panel's button. With the resolution
// list in the same slot it leaves the slot as it is.
TEST_F(WindowManager, EscClosesTheSettingsPanelButNotTheResolutionList) {
    Build(1280, 720, 96);
    auto& ext = Ext();
    ext.Generate_InterfaceWindows();
    UIButt* button = Bar().LeftBar.Find_UIBUtt_byID("AJUSTES");
    ASSERT_NE(button, nullptr);
    Bar().Set_ExtensionInterface(&ext.IF_EXT_AJUSTES);
    Bar().ENFATIZE_ISOLATED(button);
    ASSERT_TRUE(button->enfatized);
    EscListening();
    Play("key Escape\n", {}, 1);
    EXPECT_EQ(Bar().Get_ExtensionIF(), nullptr);
    EXPECT_FALSE(button->enfatized);

    Bar().Set_ExtensionInterface(&ext.IF_EXT_RESOLUTIONS);
    Frame();
    Play("key Escape\n", {}, 1);
    EXPECT_EQ(Bar().Get_ExtensionIF(), &ext.IF_EXT_RESOLUTIONS);
    Bar().Set_ExtensionInterface(nullptr);
}

// A closed slot keeps an empty rectangle at x 1280. On a scaled screen that is no longer past the
// right edge, so a pointer can stand right on it.
TEST_F(WindowManager, AClosedSlotNeverTakesThePointerOnAHalfScaledScreen) {
    Build(1280, 720, 96);
    controller->GUIScale = 0.5f;
    controller->SetCurrentStep(GUIStep::dissection);
    Bar().SetCentralFX(GUI_BAR::NOTHING_CENT);
    Frame();
    ASSERT_GT(controller->ScreenWidthCorrected, 1280);
    EXPECT_EQ(Bar().CENT_windowRectangle, (GuiRect{1280, 0, 0, 0}));
    // At scale 0.5, x 640 becomes 640 / 0.5 = 1280, and 720 from the bottom is 0 from the top: the
    // very corner of the empty rectangle, which must not count as a hit.
    Play("move 640 720\n");
    EXPECT_FALSE(AA().MouseOverGUI_CENT);
    EXPECT_FALSE(AA().MouseOverGUI_ADDS);
    EXPECT_FALSE(AA().MouseOverGUI_ERROR);
}

} // namespace

namespace {

TEST_F(WindowManager, ALostConnectionOffersReconnectingAndNoWayBack) {
    Build(1280, 720, 96);
    auto& enlacer = KES::Pack::ENLACER();
    enlacer.Connection = KES::GV_packs::ConnectioState::Lost;
    // Asks for a back button with true, as the Escape test does, but the lost connection takes
    // precedence and none is drawn.
    controller->ErrorMSG(true, "Title", "Message", "");
    Frame();
    Frame();
    bool back = false, reconnect = false;
    for (const auto& r : LastPass().controls) {
        back = back || (r.kind == GuiControlKind::Button && r.style == "b_transparent" && r.windowId == 105);
        reconnect = reconnect || (r.kind == GuiControlKind::Button && r.style == "bw_greenbutt");
    }
    EXPECT_FALSE(back);
    ASSERT_TRUE(reconnect);
    // The reconnect button: (10, 240, 420, 35) in the 440 x 320 area centred in the window.
    Play("click 640 262\n", {}, 1);
    // The click lies 720 - 262 = 458 from the top, within the button's 440 to 475. Once
    // reconnecting has begun, the next pass no longer offers the button.
    EXPECT_TRUE(enlacer.Reconnecting);
    Frame();
    for (const auto& r : LastPass().controls)
        EXPECT_FALSE(r.kind == GuiControlKind::Button && r.style == "bw_greenbutt");
}

} // namespace

namespace {

TEST_F(WindowManager, AMenuStripOpensItsListAndRunsAnItem) {
    Build(1280, 720, 96);
    controller->SetCurrentStep(GUIStep::dissection);
    Window panel{"panel"};
    auto item = std::make_shared<KES::GUI_lib::menuItem>();
    item->rootMenu = &panel.menu;
    item->GC = platform::GuiContent("Rename");
    // Captures the plain pointer, not the shared one: an item whose own callback held a shared
    // pointer to it would keep itself alive for good.
    item->Set_ConditionFx([item = item.get()](const KES::FxArgs&) { item->enabled = true; });
    bool ran = false;
    item->Set_Fx([&](const KES::FxArgs&) { ran = true; });
    panel.menu.items.push_back(item);
    panel.Set_InterfaceFx([&](const KES::FxArgs&) {
        panel.TotalArea = {100, 100, 300, 400};
        Ext().RenderMenu(panel);
    });
    Bar().Set_ExtensionInterface(&panel); // runs the conditions: one item visible
    ASSERT_EQ(panel.menu.ItemsVisibles, 1);
    Frame();
    Frame();
    // Counts the items drawn in the side panel's window: none while the list is closed and one
    // after the menu button is clicked.
    auto menuItems = [&] {
        int n = 0;
        for (const auto& r : LastPass().controls)
            n += r.windowId == 101 && r.style == "w_ext_menuitem" ? 1 : 0;
        return n;
    };
    EXPECT_EQ(menuItems(), 0);
    // In the window at (100, 100) the button's centre is x 100 + 5 + 12 = 117 and y 100 + 2 + 12 =
    // 114 from the top, so 720 - 114 = 606.
    Play("click 117 606\n", {}, 2); // the menu button at (5, 2, 24, 24) of the window
    EXPECT_TRUE(panel.menu.Displayed());
    EXPECT_EQ(menuItems(), 1);
    EXPECT_EQ(panel.menu.Area.height, 30 + 40 + 20);
    // The centre again: x 100 + 5 + 100 = 205, and y 100 + 40 + 18 = 158 from the top, so 720 -
    // 158 = 562.
    Play("click 205 562\n", {}, 1); // the item at (5, 40, 200, 36)
    EXPECT_TRUE(ran);
    // The panel, its item and the flag are locals that the callbacks refer to, so the slot is
    // emptied before they go.
    Bar().Set_ExtensionInterface(nullptr);
}

} // namespace
