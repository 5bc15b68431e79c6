/*
 * Assembles a complete GUI scene for the tests and runs it one fixed-length frame at a time. Build
 * creates the recording context and the objects, starts the scene and hooks itself into the frame
 * loop; Frame and Play then drive that loop, so Build has to come first. Scripted input enters
 * through the input hook, and the GUI hooks open and close the pass whose record the tests read.
 */
#include "GuiShellFrames.h"

#include "annotation/GUI_LabelsRenderer.h"
#include "annotation/TEST_Script.h"
#include "core/RESOURCES_Script.h"
#include "dialogs/GUI_ADDS.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_ERROR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "gui/GUI_STYLES.h"
#include "gui/GUI_TOOLTIP.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/GUI_KEYBOARD.h"
#include "interaction/GUI_TOOLS.h"
#include "platform/base/FrameClock.h"
#include "platform/gfx/Camera.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"
#include "render/AccionActual.h"

namespace atlas::test {

void GuiShellFrames::SetUp() {
    FreshGlobals::SetUp();
}

void GuiShellFrames::TearDown() {
    // The scene goes first, while the GUI context still exists. From here on `controller` and
    // `drawer` point to destroyed components.
    platform::Scene::reset();
    player_.reset();
    gui_.reset();
    FreshGlobals::TearDown();
}

void GuiShellFrames::Build(int width, int height, float dpi) {
    width_ = width;
    height_ = height;
    platform::SystemInfo::setScreen(width, height, dpi);
    gui_ = std::make_unique<platform::GuiContext>();
    auto& scene = platform::Scene::current();
    scene.createObject("RESOURCES")->addComponent<RESOURCES_Script>();
    auto object = scene.createObject("GUI");
    object->addComponent<GUI_STYLES>();
    object->addComponent<GUI_BAR>();
    object->addComponent<GUI_TOOLTIP>();
    object->addComponent<GUI_LabelsRenderer>();
    object->addComponent<GUI_ERROR>();
    object->addComponent<GUI_CURSOR>();
    object->addComponent<GUI_KEYBOARD>();
    object->addComponent<GUI_TOOLS>();
    object->addComponent<GUI_FLASH>();
    object->addComponent<GUI_ADDS>();
    object->addComponent<GUI_MODALWINDOW>();
    object->addComponent<GUI_EXTENSION>();
    controller = object->addComponent<GUI_CONTROLLER>().get();
    drawer = object->addComponent<TestDrawer>().get();
    if (extraComponents) extraComponents(*object);
    auto camera = scene.createObject("Main Camera");
    camera->addComponent<platform::Camera>()->isMain = true;
    camera->addComponent<AccionActual>();
    camera->addComponent<TEST_Script>();
    // Comes after everything has been added, so components that look for their peers at start can
    // find them.
    scene.start();
    // Uses the size stored by Build, so a later change of the reported screen does not resize the
    // pass.
    loop_.onGuiBegin = [this] { gui_->beginPass(width_, height_); };
    loop_.onGuiEnd = [this] { gui_->endPass(); };
    loop_.onInput = [this] {
        // The new input frame opens before the script plays, so the scripted events belong to this
        // frame.
        platform::Input::beginFrame();
        if (player_ && !player_->finished()) player_->playFrame();
    };
}

void GuiShellFrames::Frame() {
    loop_.runFrame(platform::FrameClock::fixedStep());
}

void GuiShellFrames::Play(std::string_view script, const std::function<void()>& afterFrame, int extra) {
    player_ = std::make_unique<platform::ScriptPlayer>(platform::InputScript::parse(script, "test script"));
    while (!player_->finished()) {
        Frame();
        if (afterFrame) afterFrame();
    }
    // The player has finished by now, so these frames run without scripted input and let delayed
    // effects settle.
    for (int i = 0; i < extra; ++i) {
        Frame();
        if (afterFrame) afterFrame();
    }
    player_.reset();
}

} // namespace atlas::test
