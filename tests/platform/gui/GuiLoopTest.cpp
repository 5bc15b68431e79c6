// The frame loop with the GUI wired in: a component's GUI pass sees the scripted click.
#include "platform/gui/GuiLoop.h"
#include "platform/base/FrameClock.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContext.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemInfo.h"
#include "support/platform/FreshPlatform.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {

// Counts inside onGui(), so the number moves only when a GUI pass runs in which the button reports
// a click.
class ClickCounter : public platform::Component {
  public:
    int clicks = 0;
    void onGui() override {
        if (platform::Gui::button({100, 100, 120, 30}, "Count me")) ++clicks;
    }
};

class GuiLoopTest : public FreshPlatform {};

TEST_F(GuiLoopTest, AScriptClicksAButtonOfAComponentsGuiPass) {
    platform::SystemInfo::setScreen(640, 480, 96.0f);
    platform::GuiContext gui;
    auto object = platform::Scene::current().createObject("GUI");
    auto counter = object->addComponent<ClickCounter>();
    // Both clicks name the same caption, so each has to be reported as a click of its own for the
    // count to reach 2.
    platform::ScriptPlayer player(
        platform::InputScript::parse("next\nclick \"Count me\"\nclick \"Count me\""));
    // The clicks carry a caption and no position. The locator, built on this context, finds where
    // the caption was drawn, so it must be set before the frames run.
    player.setCaptionLocator(platform::GuiLoop::captionLocator(gui));
    platform::FrameLoop loop;
    // The loop is declared after the context and the player, so it is destroyed before the two
    // objects wired into it here.
    platform::GuiLoop::attach(loop, gui, {&player, false});
    // Six frames for three script commands. finished() below shows that the frames were enough, so
    // a longer script may need a higher count.
    for (int i = 0; i < 6; ++i)
        loop.runFrame(platform::FrameClock::fixedStep());
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(counter->clicks, 2);
    EXPECT_EQ(gui.recorder().last().controls.front().caption, "Count me");
}

} // namespace
} // namespace atlas::test
