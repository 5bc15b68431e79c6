/*
 * Changes the shared wanted size CurrentOrthoSize and raises `zooming`, leaving the camera's own
 * orthographicSize untouched. A zoom goes through CambiarZoom, which multiplies and clamps the
 * wanted size and then starts Repetition; that routine calls CambiarZoom back with one repetition
 * fewer until none are left. FinishWheelZoom settles WheelZoom and WheelZoomedFinished once
 * `zooming` has dropped.
 */
#include "interaction/ControlZoom.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "interaction/AA_lib.h"
#include "interaction/MouseOrbit.h"
#include "platform/base/FrameClock.h"
#include "platform/gfx/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemInfo.h"

namespace {

KES::GV_packs::CAMARA& cam() {
    return KES::Pack::STAGEs().main.CAMARA;
}

} // namespace

void ControlZoom::onCreate() {
    BG_transform = platform::Scene::current().findShared("BG");
    MouseOrbit_Script = sceneObject().getComponent<MouseOrbit>();
}

void ControlZoom::actualizar_zoom() {
    auto& c = cam();
    if (c.CurrentOrthoSize > maxZoom) c.CurrentOrthoSize = maxZoom;
    if (c.CurrentOrthoSize < minZoom) c.CurrentOrthoSize = minZoom;
    const auto* camera = sceneObject().getComponent<platform::Camera>().get();
    if (BG_transform && camera) {
        const float aspect = static_cast<float>(platform::SystemInfo::screenWidth()) /
                             static_cast<float>(platform::SystemInfo::screenHeight());
        // The plane follows the displayed size, not the wanted one: at size 5 on a 1920 x 1080
        // screen the view is 10 units high, which gives scales of about 1.78 and 1.
        const float s = camera->orthographicSize;
        BG_transform->transform.scale = {aspect * 2 * s / 10, 1, 2 * s / 10};
    }
    KES::Pack::STAGEs().main.ACT.AA.zooming = true;
}

void ControlZoom::CambiarZoom(float factor, int repetitions) {
    const auto camera = sceneObject().getComponent<platform::Camera>();
    if (camera && camera->orthographic) {
        KES::Pack::STAGEs().main.ACT.AA.zooming = true;
        // Factor 1.1 with 2 repetitions ends at 1.331 times the start, unless the clamp cuts in; a
        // perspective camera skips the multiplication.
        cam().CurrentOrthoSize *= factor;
    }
    actualizar_zoom();
    startRoutine(Repetition(factor, repetitions));
}

platform::Routine ControlZoom::Repetition(float factor, int repetitions) {
    // One step a frame: a chain started in the update pass takes its next step at the end of the
    // next frame.
    const int64_t frame = platform::FrameClock::frameCount();
    co_await platform::wait::EndOfFrame{};
    if (platform::FrameClock::frameCount() == frame) co_await platform::wait::EndOfFrame{};
    if (repetitions > 0) CambiarZoom(factor, repetitions - 1);
}

platform::RoutineHandle ControlZoom::Repetition2(float factor, int repetitions) {
    return startRoutine(Repetition(factor, repetitions));
}

platform::Routine ControlZoom::FinishWheelZoom() {
    co_await platform::wait::Seconds{0.5};
    // Both flags change only after at least half a second and once `zooming` is down.
    co_await platform::wait::Until{[] { return !KES::Pack::STAGEs().main.ACT.AA.zooming; }};
    WheelZoomedFinished = true;
    WheelZoom = false;
}

platform::Routine ControlZoom::activar_desactivar_Orbitacion() {
    if (MouseOrbit_Script) MouseOrbit_Script->RefreshCamLocation();
    co_await platform::wait::EndOfFrame{};
}
