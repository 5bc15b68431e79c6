/*
 * Builds a small scene with the pointer component and plays input scripts through the real frame
 * loop. Build has to come before Play, which feeds one script frame into each loop frame.
 */
#include "PointerFrames.h"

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

void PointerFrames::Build(platform::PlatformKind kind) {
    // Has to precede the components, which read the platform when they are created.
    platform::SystemInfo::setPlatform(kind);
    auto& scene = platform::Scene::current();
    scene.createObject("RESOURCES")->addComponent<RESOURCES_Script>();
    scene.createObject("GUI")->addComponent<GUI_CURSOR>();
    scene.createObject("Main Camera")->addComponent<AccionActual>();
}

void PointerFrames::Play(const std::string& fixture, int frames, const std::function<void(int)>& afterFrame) {
    auto script =
        platform::InputScript::load(std::string(ATLAS_SOURCE_DIR) + "/tests/interaction/fixtures/" + fixture);
    // A failed ASSERT returns from Play only; the calling test goes on without any frames played.
    ASSERT_EQ(script.errorCount(), 0) << fixture;
    ASSERT_GT(script.frames().size(), 0u) << fixture;
    platform::ScriptPlayer player(std::move(script));
    platform::FrameLoop loop;
    // beginFrame comes first so that the script's events belong to the new frame. The player is
    // captured by reference and is declared before the loop, so it outlives it.
    loop.onInput = [&player] {
        platform::Input::beginFrame();
        player.playFrame();
    };
    for (int frame = 1; frame <= frames; ++frame) {
        loop.runFrame(platform::FrameClock::fixedStep());
        afterFrame(frame);
    }
}

} // namespace atlas::test
