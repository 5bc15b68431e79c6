#pragma once
// Frame count and frame time. Tests and reproducible runs advance by a fixed step (1/64 s, an
// exact binary fraction); the atlas advances by the measured real time, at most 1/3 s a frame.
#include <cstdint>

namespace platform {

class FrameClock {
  public:
    static constexpr double kDefaultFixedStep = 1.0 / 64.0;
    // The longest real frame that is counted; a longer one counts as this long.
    static constexpr double kMaxRealStep = 1.0 / 3.0;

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

    // A fixed step (> 0) makes every frame last exactly that long; 0 uses the real time passed in
    // (clamped to kMaxRealStep).
    static void setFixedStep(double seconds);
    static double fixedStep();

    // Called by the frame loop at the start of each frame.
    static void beginFrame(double realSecondsSinceLastFrame);
    // Back to frame 0, time 0, scale 1, default fixed step.
    static void reset();
};

} // namespace platform
