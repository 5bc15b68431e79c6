#pragma once
// One frame: clock, input, update pass, routines, late pass, drawing, GUI pass, end-of-frame
// routines and destructions, present. The hooks are set by whoever owns the window.
#include <functional>

namespace platform {

class FrameLoop {
  public:
    std::function<void()> onInput;
    std::function<void()> onDraw;
    std::function<void()> onGuiBegin;
    std::function<void()> onGuiEnd;
    std::function<void()> onPresent;

    // Runs one frame of Scene::current(); `realSeconds` is the wall time since the last frame.
    void runFrame(double realSeconds);
};

} // namespace platform
