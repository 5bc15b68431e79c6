#pragma once
// The "GUI" object with the controller and its peers, a main camera, the real frame hooks and
// pointer component, and a recording GUI context, run frame by frame with scripted input.
#include "gui/GUI_CONTROLLER.h"
#include "platform/gui/GuiContext.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/scene/Component.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "support/system/FreshGlobals.h"

#include <functional>
#include <memory>
#include <string_view>

namespace atlas::test {

// Draws what the test asks in the GUI pass, after the controller's.
class TestDrawer : public platform::Component {
  public:
    std::function<void()> draw;
    void onGui() override {
        if (draw) draw();
    }
};

class GuiShellFrames : public FreshGlobals {
  public:
    void SetUp() override;
    void TearDown() override;
    // Builds the scene at this screen; the platform kind is chosen before the pointer component
    // is created.
    void Build(int width = 1280, int height = 720, float dpi = 96);
    void Frame();
    // One frame per frame of the script, then `extra` more; `afterFrame` after each.
    void Play(std::string_view script, const std::function<void()>& afterFrame = {}, int extra = 0);
    const platform::GuiPassRecord& LastPass() { return gui_->recorder().last(); }
    // More components for the "GUI" object, added before the scene starts.
    std::function<void(platform::SceneObject&)> extraComponents;

    GUI_CONTROLLER* controller = nullptr;
    TestDrawer* drawer = nullptr;

  private:
    std::unique_ptr<platform::GuiContext> gui_;
    std::unique_ptr<platform::ScriptPlayer> player_;
    platform::FrameLoop loop_;
    int width_ = 0, height_ = 0;
};

} // namespace atlas::test
