#pragma once
// Frame count and frame time. Headless runs and tests advance by a fixed step (1/64 s, an
// exact binary fraction) so that timings are reproducible; a window advances by real time.
#include <cstdint>

namespace platform {

class FrameClock {
  public:
    static constexpr double kDefaultFixedStep = 1.0 / 64.0;

    // Frames begun so far; the first frame is number 1.
    static int64_t frameCount();
    // Scaled seconds since the start.
    static double time();
    // Scaled seconds of the current frame.
    static float deltaTime();
    // Unscaled seconds since the start.
    static double realTime();
    static float timeScale();
    static void setTimeScale(float scale);

    // A fixed step (> 0) makes every frame last exactly that long; 0 uses the real time passed in.
    static void setFixedStep(double seconds);
    static double fixedStep();

    // Called by the frame loop at the start of each frame.
    static void beginFrame(double realSecondsSinceLastFrame);
    // Back to frame 0, time 0, scale 1, default fixed step.
    static void reset();
};

} // namespace platform
