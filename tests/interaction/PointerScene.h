#pragma once
// The picking scene at 1920 x 1080 with the real pointer, keyboard, tool, window-manager, flash,
// undo and GUI controller components on "GUI", the camera components, a 3D-viewer scene in
// dissection with three spheres in play, and a recording GUI context; committed input scripts
// from tests/interaction/fixtures/ are played through the platform's script player.
#include "support/system/FreshGlobals.h"
#include "support/system/PickScene.h"

#include "annotation/GUI_TIMELINE.h"
#include "annotation/LABELS_Script.h"
#include "core/STATER_Script.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "interaction/ControlZoom.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/GUI_KEYBOARD.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/MouseOrbit.h"
#include "platform/base/LogCapture.h"
#include "platform/gui/GuiContext.h"
#include "platform/input/InputScript.h"
#include "platform/system/SystemInfo.h"

#include <functional>
#include <memory>
#include <string>

class GUI_EXTENSION;
class GUI_MODALWINDOW;
class PosicionDelPlano;
class PosicionDelBisturi;
class OrientarPlano;
class OrientarBisturi;

namespace atlas::test {

// Runs a test's code in the update pass, after the pointer and keyboard components.
struct UpdateProbe : platform::Component {
    std::function<void()> onUpdate;
    void update() override {
        if (onUpdate) onUpdate();
    }
};

class PointerScene : public FreshGlobals {
  protected:
    static constexpr int kWidth = 1920, kHeight = 1080;

    void SetUp() override { Build(platform::PlatformKind::LinuxDesktop); }
    void TearDown() override;
    void Build(platform::PlatformKind kind);
    // Plays the fixture, then `extra` frames with nothing; `afterFrame` gets the frame number
    // (from 1) after each frame.
    void Play(const std::string& fixture, int extra = 0, const std::function<void(int)>& afterFrame = {});
    // The same with script text.
    void PlayText(const std::string& script, int extra = 0, const std::function<void(int)>& afterFrame = {});
    const platform::GuiPassRecord& LastPass() const { return gui_->recorder().last(); }
    // Log lines captured since the build.
    std::unique_ptr<platform::LogCapture> log;
    int Count(const std::string& text) const;

    std::unique_ptr<PickScene> pick;
    std::shared_ptr<KES::ObjDat> left, middle, right; // spheres of radius 1 at x = 3, 0, -3
    GUI_CURSOR* cursor = nullptr;
    GUI_KEYBOARD* keyboard = nullptr;
    GUI_TOOLS* tools = nullptr;
    GUI_MODALWINDOW* modal = nullptr;
    GUI_BAR* bar = nullptr;
    GUI_EXTENSION* extension = nullptr;
    PosicionDelPlano* plane = nullptr;
    PosicionDelBisturi* sphere = nullptr;
    OrientarPlano* planeTool = nullptr;
    OrientarBisturi* sphereTool = nullptr;
    std::shared_ptr<platform::SceneObject> planeObject;
    GUI_FLASH* flash = nullptr;
    GUI_CONTROLLER* controller = nullptr;
    GUI_TIMELINE* timeline = nullptr;
    STATER_Script* stater = nullptr;
    LABELS_Script* labels = nullptr;
    UpdateProbe* probe = nullptr;
    MouseOrbit* orbit = nullptr;
    ControlZoom* zoom = nullptr;

  private:
    void Run(platform::InputScript script, int extra, const std::function<void(int)>& afterFrame);
    std::unique_ptr<platform::GuiContext> gui_;
};

} // namespace atlas::test
