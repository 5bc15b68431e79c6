// The frame-rate monitor frame by frame: the smoothed rate, the loading value, the clamp of a
// long frame, and the "PERFORMANCE" button it shows and hides on its own.
#include "GuiShellFrames.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/FPS_Counter.h"
#include "gui/GUI_BAR.h"
#include "platform/base/FrameClock.h"
#include "platform/scene/Scene.h"
#include "render/RenderPacks.h"

#include <gtest/gtest.h>

namespace {

using KES::GUI_lib::GUIStep;

class FrameRateMonitor : public atlas::test::GuiShellFrames {
  public:
    void SetUp() override {
        GuiShellFrames::SetUp();
        extraComponents = [](platform::SceneObject& gui) { gui.addComponent<FPS_Counter>(); };
    }
    FPS_Counter& Counter() { return *platform::Scene::current().findComponent<FPS_Counter>(); }
    UIButt& Performance() {
        return *platform::Scene::current().findComponent<GUI_BAR>()->RightBar.Find_UIBUtt_byID("PERFORMANCE");
    }
};

TEST_F(FrameRateMonitor, SmoothsTowardsTheMeanRate) {
    struct Case {
        const char* name;
        double step;
        GUIStep mode;
        float expected;
    };
    const Case cases[] = {
        {"10 frames per second", 0.1, GUIStep::dissection, 28},
        {"a long frame counts as 0.8 s", 2.0, GUIStep::dissection, 27},
        {"while loading", 0.1, GUIStep::loading_composition, 25},
    };
    Build(1280, 720, 96);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->SetCurrentStep(c.mode);
        platform::FrameClock::setFixedStep(c.step);
        KES::Pack::QUALITYs().FPS = 30;
        Counter().timeleft = 0;
        Counter().accum = 0;
        Counter().frames = 0;
        Frame();
        EXPECT_EQ(KES::Pack::QUALITYs().FPS, c.expected);
        EXPECT_EQ(Counter().GUI_Text_Script.text, std::to_string(static_cast<int>(c.expected)));
    }
    // While loading no alert is raised.
    EXPECT_EQ(KES::Pack::QUALITYs().FPS_Alert_Inertia, 0);
}

TEST_F(FrameRateMonitor, PerformanceShowsBelowTwentyAndHidesOnTheFortyNinthFrameAfter) {
    Build(1280, 720, 96);
    controller->SetCurrentStep(GUIStep::dissection);
    Frame();
    EXPECT_FALSE(Performance().active);
    // One measurement at 10 frames per second from 10, then none for the rest of the run.
    platform::FrameClock::setFixedStep(0.1);
    KES::Pack::QUALITYs().FPS = 10;
    Counter().timeleft = 0;
    Counter().updateInterval = 1e6f;
    Frame();
    EXPECT_EQ(KES::Pack::QUALITYs().FPS, 10);
    EXPECT_TRUE(Performance().active);
    KES::Pack::QUALITYs().FPS = 20;
    for (int frame = 1; frame <= 49; ++frame) {
        Frame();
        EXPECT_EQ(Performance().active, frame < 49) << "frame " << frame;
    }
}

TEST_F(FrameRateMonitor, AFrameOfNoDurationAddsNoRate) {
    Build(1280, 720, 96);
    platform::FrameClock::setTimeScale(0); // a paused clock: frames of no duration
    KES::Pack::QUALITYs().FPS = 30;
    Frame();
    Frame();
    EXPECT_EQ(KES::Pack::QUALITYs().FPS, 30);
    EXPECT_EQ(Counter().frames, 0);
    platform::FrameClock::setTimeScale(1);
}

} // namespace
