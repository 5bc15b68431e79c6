/*
 * Turns frame times into a smoothed rate and drives the low-rate alert from it. Each update feeds
 * Measure, which rewrites the shared quality pack's FPS only when its interval runs out; the
 * display and the alert then read that value every measured frame. The button's own predicate on
 * GUI_BAR decides its state, so this code only asks for it to be run again.
 */
#include "gui/FPS_Counter.h"

#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "platform/base/FrameClock.h"
#include "platform/scene/SceneObject.h"
#include "render/RenderPacks.h"

#include <algorithm>
#include <cmath>
#include <string>

void FPS_Counter::onCreate() {
    GUI_CONTROLLER_Script = sceneObject().getComponent<GUI_CONTROLLER>().get();
}

void FPS_Counter::update() {
    // A stall counts as at most 0.8 seconds.
    const float d = std::min(0.8f, platform::FrameClock::deltaTime());
    // A frame that took no time (the first one, a paused clock) has no rate.
    if (!(d > 0)) return;
    Measure(d);
    auto& quality = KES::Pack::QUALITYs();
    // While a composition loads the rate is pinned at 25, above the alert limit of 20, so slow
    // loading raises no alert.
    if (GUI_CONTROLLER_Script &&
        GUI_CONTROLLER_Script->GetCurrentStep() == KES::GUI_lib::GUIStep::loading_composition)
        quality.FPS = 25;
    ShowCounter(quality.FPS);
    if (quality.FPS < 20) {
        quality.FPS_Alert_Inertia = 50;
        RecheckPerformanceButton();
    }
    quality.FPS_Alert_Inertia -= 1;
    if (quality.FPS_Alert_Inertia > 0) return;
    quality.FPS_Alert_Inertia = 0;
    RecheckPerformanceButton();
}

// Averages the frames' rates over the interval and moves FPS a tenth of the way there: from 60
// with an average of 30 it becomes 57. timeleft starts at 0, so the first frame measured closes an
// interval at once.
void FPS_Counter::Measure(float d) {
    timeleft -= d;
    accum += platform::FrameClock::timeScale() / d;
    ++frames;
    if (timeleft > 0) return;
    auto& quality = KES::Pack::QUALITYs();
    // Halves to even, the default rounding mode.
    quality.FPS = std::nearbyint(quality.FPS + (accum / static_cast<float>(frames) - quality.FPS) / 10);
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
}

void FPS_Counter::ShowCounter(float fps) {
    if (fps <= 25)
        GUI_Text_Script.color = fps <= 18 ? platform::Color(1, 0, 0, 1) : platform::Color(1, 0.5f, 0, 1);
    else
        GUI_Text_Script.color = platform::Color(0, 1, 1, 1);
    GUI_Text_Script.text = std::to_string(static_cast<int>(std::min(99.0f, fps)));
}

// Outside the general check: only the one button follows the rate.
void FPS_Counter::RecheckPerformanceButton() {
    auto* bar = sceneObject().getComponentPtr<GUI_BAR>();
    UIButt* button = bar ? bar->RightBar.Find_UIBUtt_byID("PERFORMANCE") : nullptr;
    if (button) bar->TOOGLE_PERFORMANCE_conditions(UIBFx(button));
}
