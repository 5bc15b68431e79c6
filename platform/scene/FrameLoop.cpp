/*
 * Drives the passes of the current scene, with optional hooks between them; an unset hook is
 * skipped. The scene is started before the clock moves on.
 */
#include "platform/scene/FrameLoop.h"

#include "platform/base/FrameClock.h"
#include "platform/scene/Scene.h"

namespace platform {

void FrameLoop::runFrame(double realSeconds) {
    Scene& scene = Scene::current();
    scene.start();
    FrameClock::beginFrame(realSeconds);
    if (onInput) onInput();
    scene.runUpdatePass();
    scene.runLatePass();
    if (onDraw) onDraw();
    if (onGuiBegin) onGuiBegin();
    scene.runGuiPass();
    if (onGuiEnd) onGuiEnd();
    scene.runEndOfFrame();
    if (onPresent) onPresent();
}

} // namespace platform
