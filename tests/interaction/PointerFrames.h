#pragma once
// A scene with the real frame hooks and the pointer component, driven by a committed input
// script through the platform's script player.
#include "support/system/FreshGlobals.h"

#include "platform/system/SystemInfo.h"

#include <functional>
#include <string>

namespace atlas::test {

class PointerFrames : public FreshGlobals {
  protected:
    // Builds the scene for that platform (the drag threshold is chosen when the pointer
    // component is created).
    void Build(platform::PlatformKind kind);
    // Plays the fixture for `frames` frames (after its end nothing more happens) and calls
    // `afterFrame` with the frame number (from 1) after each frame.
    void Play(const std::string& fixture, int frames, const std::function<void(int)>& afterFrame);
};

} // namespace atlas::test
