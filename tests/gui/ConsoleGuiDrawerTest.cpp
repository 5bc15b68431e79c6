// The log console drawn through the GUI layer: one scroll view over the area, one default-style
// label per entry with the oldest at the top, and the scroll position kept.
#include "gui/ConsoleGuiDrawer.h"
#include "core/DebugConsole.h"
#include "platform/base/FrameClock.h"
#include "platform/gui/GuiContext.h"
#include "platform/input/Input.h"
#include "support/platform/FreshPlatform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
using platform::GuiControlKind;
using platform::GuiRect;

// Runs GUI passes by hand, without a scene or a frame loop. The platform is reset before the GUI
// context is made and again after it is destroyed.
class ConsoleGuiDrawerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        atlas::test::resetPlatform();
        gui = std::make_unique<platform::GuiContext>();
    }
    void TearDown() override {
        // The drawer is installed globally and would otherwise stay in place for later tests.
        KES::LOG_lib::SetConsoleDrawer(nullptr);
        gui.reset();
        atlas::test::resetPlatform();
    }
    void pass(const std::function<void()>& draw) {
        // The clock and the input move on before the pass begins, so the drawing sees the state of
        // the new frame.
        platform::FrameClock::beginFrame(platform::FrameClock::fixedStep());
        platform::Input::beginFrame();
        gui->beginPass(640, 480);
        draw();
        gui->endPass();
    }
    std::unique_ptr<platform::GuiContext> gui;
};

TEST_F(ConsoleGuiDrawerTest, TheInstalledDrawerPutsEveryEntryInAScrollView) {
    KES::GUI_lib::InstallConsoleGuiDrawer();
    KES::LOG_lib::DebugConsole console; // three start-up messages
    console.AddMessage("fourth", "error");
    pass([&] { console.CreateConsole({10, 20, 300, 100}); });
    const auto& controls = gui->recorder().last().controls;
    ASSERT_FALSE(controls.empty());
    // With the scroll view's begin and end as the outermost records, every label lies inside it.
    EXPECT_EQ(controls.front().kind, GuiControlKind::ScrollViewBegin);
    EXPECT_EQ(controls.back().kind, GuiControlKind::ScrollViewEnd);
    std::vector<std::string> labels;
    for (const auto& c : controls)
        if (c.kind == GuiControlKind::Label) labels.push_back(c.caption);
    // Labels are recorded newest first, although the oldest stands at the top of the view.
    EXPECT_EQ(labels, (std::vector<std::string>{"fourth", "Initializing Console 3", "Initializing Console 2",
                                                "Initializing Console 1"}));
    const auto* oldest = gui->recorder().find(GuiControlKind::Label, "Initializing Console 1");
    ASSERT_NE(oldest, nullptr);
    // The rectangle is relative to the scroll view's content and 20 narrower than the 300-wide
    // area. On the screen the area's own y of 20 is added to 0.
    EXPECT_EQ(oldest->rect, (GuiRect{0, 0, 280, 30}));
    EXPECT_EQ(oldest->screen.y, 20.0f);
}

} // namespace
