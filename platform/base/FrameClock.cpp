/*
 * Keeps the program's time in one shared state that moves on only in beginFrame, so reads within a
 * frame agree with each other. Scaling affects time and deltaTime but not realTime.
 */
#include "platform/base/FrameClock.h"

namespace platform {
namespace {

struct State {
    int64_t frames = 0;
    double time = 0;
    double realTime = 0;
    float delta = 0;
    float scale = 1;
    double fixedStep = FrameClock::kDefaultFixedStep;
};
State state;

} // namespace

int64_t FrameClock::frameCount() {
    return state.frames;
}
double FrameClock::time() {
    return state.time;
}
float FrameClock::deltaTime() {
    return state.delta;
}
double FrameClock::realTime() {
    return state.realTime;
}
float FrameClock::timeScale() {
    return state.scale;
}
void FrameClock::setTimeScale(float scale) {
    state.scale = scale < 0 ? 0 : scale;
}
void FrameClock::setFixedStep(double seconds) {
    state.fixedStep = seconds > 0 ? seconds : 0;
}
double FrameClock::fixedStep() {
    return state.fixedStep;
}

void FrameClock::beginFrame(double realSecondsSinceLastFrame) {
    double step = state.fixedStep > 0 ? state.fixedStep : realSecondsSinceLastFrame;
    // A negative measured time counts as 0, so the clock does not run backwards.
    if (step < 0) step = 0;
    // A stall (a breakpoint, a slow disk) counts as one long frame, not as all the time it took.
    if (state.fixedStep <= 0 && step > FrameClock::kMaxRealStep) step = FrameClock::kMaxRealStep;
    ++state.frames;
    // This adds the clamped step: after a stall of 5 s, realTime too grows by only 1/3 s.
    state.realTime += step;
    // With a fixed step of 1/64 s and scale 2, delta is 1/32 s while realTime grows by 1/64 s.
    state.delta = static_cast<float>(step * state.scale);
    state.time += step * state.scale;
}

void FrameClock::reset() {
    state = State{};
}

} // namespace platform
