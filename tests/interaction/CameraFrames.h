#pragma once
// The pick scene with the camera components of the authored scene (orbit, zoom control, the
// target "CAMARATARGET", the background "BG", the labels controller, the tool component) and
// the real frame hooks, driven frame by frame through the platform's script player.
#include "support/system/FreshGlobals.h"
#include "support/system/PickScene.h"

#include "annotation/LABELS_Script.h"
#include "interaction/ControlZoom.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/MouseOrbit.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <string>

namespace atlas::test {

// Runs a test's code in the update pass of each frame (and owns the routines it starts).
struct FrameDriver : platform::Component {
    std::function<void(int)> onUpdate;
    int frame = 0;
    void update() override {
        ++frame;
        if (onUpdate) onUpdate(frame);
    }
};

class CameraFrames : public FreshGlobals {
  protected:
    void SetUp() override;
    // Plays the input script text (nothing more after its end) for `frames` frames, calling
    // `afterFrame` with the frame number (from 1) after each.
    void Play(const std::string& script, int frames, const std::function<void(int)>& afterFrame = {});

    std::unique_ptr<PickScene> pick;
    MouseOrbit* orbit = nullptr;
    ControlZoom* zoom = nullptr;
    GUI_TOOLS* tools = nullptr;
    LABELS_Script* labels = nullptr;
    FrameDriver* driver = nullptr;
    platform::SceneObject* target = nullptr;
    platform::SceneObject* background = nullptr;
};

} // namespace atlas::test
