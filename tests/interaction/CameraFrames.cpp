/*
 * Builds the scene for the camera tests and runs it frame by frame from a script. SetUp creates
 * the objects, then the pick scene, and adds the orbit and zoom components to its camera. Play
 * feeds the script in through the input hook of the frame loop, so components see it as ordinary
 * input.
 */
#include "CameraFrames.h"

#include "core/RESOURCES_Script.h"
#include "interaction/GUI_CURSOR.h"
#include "platform/base/FrameClock.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "render/AccionActual.h"

namespace atlas::test {

void CameraFrames::SetUp() {
    FreshGlobals::SetUp();
    auto& scene = platform::Scene::current();
    scene.createObject("RESOURCES")->addComponent<RESOURCES_Script>();
    labels = scene.createObject("ARRAYS")->addComponent<LABELS_Script>().get();
    auto gui = scene.createObject("GUI");
    gui->addComponent<GUI_CURSOR>();
    tools = gui->addComponent<GUI_TOOLS>().get();
    driver = gui->addComponent<FrameDriver>().get();
    target = scene.createObject("CAMARATARGET").get();
    target->transform.position = PickScene::kTarget;
    background = scene.createObject("BG").get();
    pick = std::make_unique<PickScene>();
    auto& camera = pick->camera().sceneObject();
    camera.addComponent<AccionActual>();
    orbit = camera.addComponent<MouseOrbit>().get();
    zoom = camera.addComponent<ControlZoom>().get();
}

void CameraFrames::Play(const std::string& script, int frames, const std::function<void(int)>& afterFrame) {
    // An empty text is replaced by a single "next", so a test can run frames without any input.
    // Player and loop are new in each call, so a script starts from its beginning.
    auto input = platform::InputScript::parse(script.empty() ? "next" : script, "camera test");
    ASSERT_EQ(input.errorCount(), 0) << script;
    platform::ScriptPlayer player(std::move(input));
    platform::FrameLoop loop;
    loop.onInput = [&player] {
        // Opens the new input frame before the script adds its events to it.
        platform::Input::beginFrame();
        player.playFrame();
    };
    for (int frame = 1; frame <= frames; ++frame) {
        loop.runFrame(platform::FrameClock::fixedStep());
        if (afterFrame) afterFrame(frame);
    }
}

} // namespace atlas::test
