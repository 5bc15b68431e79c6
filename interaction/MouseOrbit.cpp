/*
 * Orbits, glides and zooms an orthographic camera by easing shown values towards wanted ones:
 * CurrentXY follows RealXY, the target object follows CameraTargetRealPos, and the camera's size
 * follows CurrentOrthoSize. The late pass runs the steps whose flags are raised in the shared
 * actions record, and a step lowers its own flag once the gap is small and no input holds it open.
 * The timed routines write wanted and shown values together, so they set the pace instead of the
 * easing. Angles are in degrees, with the yaw in x and the pitch in y.
 */
#include "interaction/MouseOrbit.h"

#include "annotation/LABELS_Script.h"
#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "interaction/AA_lib.h"
#include "interaction/ControlZoom.h"
#include "interaction/FingerPick.h"
#include "interaction/GV_packs_MOUSE.h"
#include "interaction/HitPick.h"
#include "interaction/MATHF_lib.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/gfx/Euler.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemInfo.h"
#include "render/SHADER_lib.h"

#include <algorithm>
#include <cmath>

using KES::AA_lib::mouseTool;

namespace {

KES::GV_packs::CAMARA& cam() {
    return KES::Pack::STAGEs().main.CAMARA;
}
KES::AA_lib::Actions& AA() {
    return KES::Pack::STAGEs().main.ACT.AA;
}
bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
float dt() {
    return platform::FrameClock::deltaTime();
}
// A duration that is not a positive finite number reaches the goal at once.
float progress(float elapsed, float duration) {
    // The comparison is negated so that a NaN duration takes this branch too; a plain test for
    // zero or less would let it through.
    if (!(duration > 0) || !std::isfinite(duration)) return 1.0f;
    return std::clamp(elapsed / duration, 0.0f, 1.0f);
}
float trunc10(float step) {
    return std::trunc(std::clamp(step, -10.0f, 10.0f));
}
// Nearest multiple of 90: 130 gives 90 and 140 gives 180. In the default rounding mode a half goes
// to the even multiple, so 45 gives 0 and 135 gives 180.
float snap90(float v) {
    return std::nearbyint(v / 90.0f) * 90.0f;
}

} // namespace

void MouseOrbit::onCreate() {
    lateOrder = kLateOrder;
    cam().distance = 50;
    auto& scene = platform::Scene::current();
    if (!CameraTarget) CameraTarget = scene.findShared("CAMARATARGET");
    if (auto arrays = scene.findShared("ARRAYS")) LABELS_Script = arrays->getComponent<::LABELS_Script>();
    ControlZoom_Script = sceneObject().getComponent<ControlZoom>();
    MainCamera = sceneObject().getComponent<platform::Camera>();
}

void MouseOrbit::update() {
    auto& gv = KES::Pack::STAGEs().main;
    gv.ATENUACION.Calibre = gv.CAMARA.CurrentOrthoSize;
    const int scoper = KES::Pack::LAUNCH().ScoperControler;
    // With a scoper of 4 this runs on frames 1, 5, 9 and so on. The test for a positive value
    // comes first because a modulo by zero is undefined.
    if (scoper > 0 && platform::FrameClock::frameCount() % scoper == 1)
        KES::SHADER_lib::SetShaderGlobalProperties();
}

void MouseOrbit::lateUpdate() {
    const auto& aa = AA();
    Rotar_Camera(aa.orbitando, aa.moviendo_CameraTarget, aa.zooming);
}

platform::Camera* MouseOrbit::camera() const {
    return MainCamera.get();
}

glm::vec3 MouseOrbit::targetPosition() const {
    // Without a target object the camera orbits the world origin.
    return CameraTarget ? CameraTarget->transform.position : glm::vec3(0.0f);
}

// The flags arrive as copies taken before the first step. When the glide ends in this pass,
// OrbitStep still receives D as true, so the orbit can end in the next pass at the earliest.
void MouseOrbit::Rotar_Camera(bool R, bool D, bool Z) {
    if (D) GlideStep();
    if (R) OrbitStep(D);
    if (Z) ZoomStep();
}

void MouseOrbit::GlideStep() {
    auto& c = cam();
    auto& aa = AA();
    // True in the pass where the previous record still has the zoom and the current one no longer
    // does. The glide then stops where it is, because the target's present position becomes the
    // wanted one below.
    const bool zoomEnded = KES::Pack::STAGEs().main.ACT.LAST.zooming && !aa.zooming;
    const glm::vec3 target = targetPosition();
    const float d = glm::distance(c.CameraTargetRealPos, target);
    distancia_cameratarget_a_posicionRealDeCameraTarget = d;
    const float t = std::clamp(dt(), 0.0f, 1.0f);
    // The frame time is the weight of the old vector: at 0.02 s the result is 98% new gap and 2%
    // old direction. The clamp on t keeps a long frame from extrapolating.
    directionVector = glm::mix(c.CameraTargetRealPos - target, directionVector, t);
    const float k = aa.MouseTool == mouseTool::panning ? 3.0f : 1.0f;
    currentVector = glm::mix(directionVector * k, currentVector, t);
    // The tolerance scales with the zoom, so that it looks the same on screen: at size 5 the glide
    // has arrived within 0.05 units.
    const bool arrived = d < 0.01f * c.CurrentOrthoSize;
    if (d >= 10000) {
        // A goal this far away is dropped, not approached: the wanted position falls back to where
        // the target is.
        c.CameraTargetRealPos = target;
    } else if (!arrived && !zoomEnded) {
        aa.moviendo_CameraTarget = true;
        // The share of the gap covered in a pass grows by 0.1 a second, from 0.01 up to 0.2, so a
        // glide starts softly. Panning triples the vector, which makes the largest share about
        // 0.6, still short of the goal.
        velocidad_mov_CameraTarget = std::clamp(velocidad_mov_CameraTarget + dt() / 10, 0.01f, 0.2f);
        if (CameraTarget) CameraTarget->transform.position += currentVector * velocidad_mov_CameraTarget;
        c.CameraTargetCurrentPos = targetPosition();
    }
    if (zoomEnded) c.CameraTargetRealPos = targetPosition();
    RefreshCamLocation();
    const auto tool = aa.MouseTool;
    const bool toolHolds = tool == mouseTool::zooming || tool == mouseTool::panning ||
                           tool == mouseTool::deslizando_plano || tool == mouseTool::deslizando_bisturi;
    // Ending the glide resets its speed and vectors, so it stays on through a held press, a
    // playing timeline or one of these tools, even while the target rests at its goal.
    if (arrived && !KES::Pack::MOUSE().LAST_Pressed && !aa.moviendo_timeline_playing && !toolHolds)
        Desactivar_Desplazamiento();
}

void MouseOrbit::OrbitStep(bool D) {
    auto& aa = AA();
    const auto& mouse = KES::Pack::MOUSE();
    if (aa.orbitando && !aa.moviendo_timeline_playing && mouse.LeftTimePressed > 0) {
        float dpi = platform::SystemInfo::screenDpi();
        // Stands in for a density reported as 0, which would otherwise be a divisor below: a
        // screen height of 1080 gives 270.
        if (dpi == 0) dpi = static_cast<float>(platform::SystemInfo::screenHeight() / 4);
        const float sensitivity = cam().Sensibilidad;
        // Dividing by the density ties the turn to the length of the drag, not to its pixel count.
        // With speed 550, sensitivity 1 and dpi 100, a difference of 1 gives 5.5, cut to 5
        // degrees, and a difference of 2 gives 11, limited to 10.
        RealXY.x -= trunc10(mouse.differenceX / dpi * xSpeed * sensitivity);
        RealXY.y += trunc10(mouse.differenceY / dpi * ySpeed * sensitivity);
    }
    // Only the wanted angles snap; the shown ones still ease towards the right angle.
    if (aa.SHIFTPRESSED) RealXY = {snap90(RealXY.x), snap90(RealXY.y)};
    RefreshCamLocation();
    // The easing covers a fraction of the gap each time and need not meet the goal exactly, hence
    // the tolerance. The test follows the refresh because that is what moves CurrentXY.
    if (std::fabs(RealXY.x - CurrentXY.x) < 0.1f && std::fabs(RealXY.y - CurrentXY.y) < 0.1f &&
        !mouse.LAST_Pressed && !D && !aa.moviendo_timeline_playing)
        Desactivar_Orbitacion();
}

void MouseOrbit::ZoomStep() {
    auto& aa = AA();
    auto& c = cam();
    const auto& mouse = KES::Pack::MOUSE();
    // The change is proportional to the size: a difference of 10 takes 5 to 5.5. Below -100 the
    // factor turns negative, and the clamp then yields minZoom.
    if (aa.zooming && !aa.moviendo_timeline_playing && mouse.RightTimePressed > 0)
        c.CurrentOrthoSize = std::clamp(c.CurrentOrthoSize * (mouse.differenceY / 100 + 1), minZoom, maxZoom);
    RefreshZoom();
    auto* camera = this->camera();
    // Without a camera the shown size equals the wanted one, so the zoom ends as soon as the right
    // button allows it.
    const float shown = camera ? camera->orthographicSize : c.CurrentOrthoSize;
    // The gap is measured as a ratio, so the precision is the same at each zoom level: at size 10
    // it closes within 0.02.
    if (std::fabs(1 - shown / c.CurrentOrthoSize) < 0.002f && !mouse.LAST_RightPressed) {
        platform::Log::message("Desactivar_Zooming ");
        Desactivar_Zooming();
    }
}

// Besides placing the camera, each call advances the eased angles by one step, so an extra call in
// a frame also speeds up the turn.
void MouseOrbit::RefreshCamLocation() {
    auto& c = cam();
    // The wanted pitch is kept in whole degrees within its limits: with the default limits 370
    // becomes 10 and 200 becomes 180. The yaw is left free.
    RealXY.y = std::trunc(KES::MATHF_lib::ClampAngle(RealXY.y, yMinLimit, yMaxLimit));
    // Covers 6 times the frame time of the remaining gap, 12% at 0.02 s.
    CurrentXY += (RealXY - CurrentXY) * dt() * 6.0f;
    const glm::quat orientation = platform::eulerDegrees({CurrentXY.y, CurrentXY.x, 0.0f});
    // The camera sits behind the target along its own viewing axis: at zero angles and distance 50
    // it is at the target plus (0, 0, -50). The projection is orthographic, so the distance does
    // not change the apparent size.
    const glm::vec3 position = targetPosition() + orientation * glm::vec3(0.0f, 0.0f, -c.distance);
    c.WorldSpaceCameraPos = position;
    auto& placement = sceneObject().transform;
    placement.position = position;
    // The turn about the viewing axis keeps the position.
    placement.rotation = orientation * platform::angleAxisDegrees(ZRotation, {0.0f, 0.0f, 1.0f});
}

void MouseOrbit::RefreshZoom() {
    auto& c = cam();
    if (auto* camera = this->camera())
        camera->orthographicSize += (c.CurrentOrthoSize - camera->orthographicSize) * dt() * 4.0f;
    // Either component may be added first.
    if (!ControlZoom_Script) ControlZoom_Script = sceneObject().getComponent<ControlZoom>();
    if (ControlZoom_Script) ControlZoom_Script->actualizar_zoom();
}

void MouseOrbit::mover_centro_de_camara(const glm::vec3& point) {
    // With a NaN goal the distance in GlideStep would be NaN, so neither the arrival test nor the
    // far limit would hold, and the target's own position would turn NaN and stay so.
    if (!finite(point)) {
        platform::Log::warning("mover_centro_de_camara: the point is not finite; the target stays");
        return;
    }
    AA().moviendo_CameraTarget = true;
    cam().CameraTargetRealPos = point;
}

void MouseOrbit::set_cameratarget(const glm::vec3& point) {
    if (!finite(point)) {
        platform::Log::warning("set_cameratarget: the point is not finite; the target stays");
        return;
    }
    // The object, the wanted and the current position are set together, which leaves no gap to
    // glide over; the camera is placed in the same call.
    if (CameraTarget) CameraTarget->transform.position = point;
    cam().CameraTargetRealPos = point;
    cam().CameraTargetCurrentPos = point;
    RefreshCamLocation();
}

void MouseOrbit::desplazar_CameraTarget(const glm::vec3& direction, float difference) {
    AA().desplazar_CameraTarget_MANUALMENTE = true;
    // The shift scales with the zoom: a difference of 10 along a unit direction moves the wanted
    // position by 1 unit at size 30 and by 0.1 at size 3. The glide flag is not raised here.
    cam().CameraTargetRealPos -= direction * difference * (cam().CurrentOrthoSize / 300.0f);
}

void MouseOrbit::Desactivar_Desplazamiento() {
    platform::Log::warning("Desactivar_Desplazamiento");
    velocidad_mov_CameraTarget = 0;
    // Both vectors feed the next glide's smoothing, so a leftover would bend its first steps
    // towards the old goal.
    directionVector = currentVector = glm::vec3(0.0f);
    AA().moviendo_CameraTarget = false;
    // The gap that is left is dropped by accepting the position reached as the wanted one.
    cam().CameraTargetCurrentPos = cam().CameraTargetRealPos = targetPosition();
}

void MouseOrbit::Desactivar_Orbitacion() {
    RealXY = CurrentXY;
    platform::Log::message("Desactivar_Orbitacion");
    AA().orbitando = false;
}

void MouseOrbit::Desactivar_Zooming() {
    // The size shown becomes the wanted one, so no gap is left for a later zoom to close.
    if (auto* camera = this->camera()) cam().CurrentOrthoSize = camera->orthographicSize;
    AA().zooming = false;
}

float MouseOrbit::Easing(float t, float b, float c) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A cubic with zero slope at both ends, so moves start and stop gently. From 0 to 100 it gives
    // 15.625 at t = 0.25 and 50 at t = 0.5.
    return b + (c - b) * (3 * t * t - 2 * t * t * t);
}

float MouseOrbit::YawNearGoal(float start, float goal) {
    // Whole turns at once, so that a huge stored yaw costs nothing.
    const double diff = static_cast<double>(start) - goal;
    if (std::fabs(diff) <= 355) return start;
    // For start 800 and goal 0 this gives (800 - 355) / 360 = 1.24, rounded up to 2 turns, and the
    // start becomes 80. A start of 350 is within the limit and is returned unchanged.
    const double turns = std::ceil((std::fabs(diff) - 355) / 360);
    return static_cast<float>(static_cast<double>(start) - std::copysign(turns * 360, diff));
}

platform::Routine MouseOrbit::RotateCamera(glm::vec2 goal, float duration) {
    auto& aa = AA();
    glm::vec2 start = RealXY;
    if (!std::isfinite(goal.x) || !std::isfinite(goal.y) || !std::isfinite(start.x) ||
        !std::isfinite(start.y)) {
        platform::Log::warning("RotateCamera: an angle is not finite; the camera stays");
        // A refused move lowers both flags as well; left raised, the timeline flag would keep
        // drags and the arrival test in OrbitStep switched off.
        aa.orbitando = false;
        aa.moviendo_timeline_playing = false;
        co_return;
    }
    if (LimitX360) start.x = YawNearGoal(start.x, goal.x);
    float o = 0;
    while (true) {
        // Both flags are raised again in each round: the first makes the late pass place the
        // camera, the second stops drags from changing the angles and OrbitStep from ending the
        // orbit early.
        aa.orbitando = true;
        aa.moviendo_timeline_playing = true;
        o += dt();
        const float t = progress(o, duration);
        // An axis whose wanted angle is already the goal is left alone, so its shown angle goes on
        // easing by itself.
        for (int axis = 0; axis < 2; ++axis)
            if (RealXY[axis] != goal[axis])
                CurrentXY[axis] = RealXY[axis] = Easing(t, start[axis], goal[axis]);
        if (LABELS_Script) LABELS_Script->Hide_GUITextLabels();
        // One step a frame: a move started in the update pass waits for the next frame's end.
        const int64_t stepFrame = platform::FrameClock::frameCount();
        co_await platform::wait::EndOfFrame{};
        if (platform::FrameClock::frameCount() == stepFrame) co_await platform::wait::EndOfFrame{};
        // Tested after the wait, so that a late pass can place the camera at the goal before the
        // flags go down.
        if (t >= 1) break;
    }
    Desactivar_Orbitacion();
    aa.moviendo_timeline_playing = false;
}

platform::Routine MouseOrbit::MoveCameraTarget(glm::vec3 goal, float duration) {
    if (!finite(goal)) {
        platform::Log::warning("MoveCameraTarget: the goal is not finite; the target stays");
        co_return;
    }
    auto& c = cam();
    const glm::vec3 start = c.CameraTargetRealPos;
    float o = 0;
    while (true) {
        o += dt();
        const float t = progress(o, duration);
        for (int axis = 0; axis < 3; ++axis)
            c.CameraTargetRealPos[axis] = Easing(t, start[axis], goal[axis]);
        // The object moves with the wanted position, so GlideStep finds no distance to cover. The
        // camera itself is not placed here; it follows at the next RefreshCamLocation.
        if (CameraTarget) CameraTarget->transform.position = c.CameraTargetRealPos;
        c.CameraTargetCurrentPos = c.CameraTargetRealPos;
        // One step a frame: a move started in the update pass waits for the next frame's end.
        const int64_t stepFrame = platform::FrameClock::frameCount();
        co_await platform::wait::EndOfFrame{};
        if (platform::FrameClock::frameCount() == stepFrame) co_await platform::wait::EndOfFrame{};
        if (t >= 1) break;
    }
}

platform::Routine MouseOrbit::ZoomCamera(float goal, float duration) {
    if (!std::isfinite(goal)) {
        platform::Log::warning("ZoomCamera: the size is not finite; the zoom stays");
        co_return;
    }
    // A size of 0 would leave a degenerate projection.
    goal = std::clamp(goal, 0.25f, 30.0f);
    auto& c = cam();
    auto& aa = AA();
    const float start = c.CurrentOrthoSize;
    aa.zooming = true;
    float o = 0;
    while (true) {
        o += dt();
        const float t = progress(o, duration);
        c.CurrentOrthoSize = Easing(t, start, goal);
        // With both sizes equal, ZoomStep may lower the zooming flag during the move; the loop
        // does not depend on that flag and carries on to its goal.
        if (auto* camera = this->camera()) camera->orthographicSize = c.CurrentOrthoSize;
        // One step a frame: a move started in the update pass waits for the next frame's end.
        const int64_t stepFrame = platform::FrameClock::frameCount();
        co_await platform::wait::EndOfFrame{};
        if (platform::FrameClock::frameCount() == stepFrame) co_await platform::wait::EndOfFrame{};
        if (t >= 1) break;
    }
    aa.zooming = false;
}

KES::HITTING_lib::HitPointPtr MouseOrbit::buscar_hitpoint(const platform::Ray& rayo,
                                                          std::string_view Layer_Mask_name,
                                                          bool SearchSecondPoint) {
    return KES::HITTING_lib::buscar_hitpoint(rayo, Layer_Mask_name, SearchSecondPoint);
}

KES::HITTING_lib::HitPointPtr MouseOrbit::buscar_HitPointOverFinger(std::string_view Layer_Mask_name,
                                                                    bool SearchSecondPoint) {
    return KES::HITTING_lib::buscar_HitPointOverFinger(Layer_Mask_name, SearchSecondPoint);
}

KES::HITTING_lib::HitPointPtr MouseOrbit::buscar_HitPointOverFinger(std::string_view Layer_Mask_name,
                                                                    bool SearchSecondPoint,
                                                                    const glm::vec2& screen) {
    return KES::HITTING_lib::buscar_HitPointOverFinger(Layer_Mask_name, SearchSecondPoint, screen);
}

bool MouseOrbit::CheckIfMorfovertexAreInFrustrum(const glm::vec4& rect, const KES::ObjDat& OD) const {
    const auto* camera = this->camera();
    if (!camera) return false;
    auto anyInside = [&](const KES::ASIGNADORES_lib::BoundPoints& points) {
        if (!points) return false;
        return std::any_of(points->begin(), points->end(), [&](const glm::vec3& p) {
            const glm::vec3 s = camera->worldToScreenPoint(p);
            // The rectangle is a corner (x, y) with a width (z) and a height (w), edges included:
            // (100, 50, 200, 80) accepts x from 100 to 300 and y from 50 to 130.
            return s.x >= rect.x && s.x <= rect.x + rect.z && s.y >= rect.y && s.y <= rect.y + rect.w;
        });
    };
    // One point of each set must fall inside, not necessarily the same one; a set that is absent
    // makes the answer false.
    return anyInside(OD.AdVSB.Vertex_Sferical_Bounds) && anyInside(OD.AdVSB.Vertex_Morphological_Bounds);
}

float MouseOrbit::MultiplicacionySumaDeComponentes(const glm::vec3& a, const glm::vec3& b) {
    return glm::dot(a, b);
}

float MouseOrbit::ModuloDelVector(const glm::vec3& a) {
    return glm::length(a);
}
