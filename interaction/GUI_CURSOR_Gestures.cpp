// The camera gestures of the pointer: orbit or pan for a drag with no tool, pan, zoom, and the
// routines that raise the camera's flags two frames after the gesture asked.
#include "interaction/GUI_CURSOR.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/GV_packs_MOUSE.h"
#include "interaction/HitPick.h"
#include "interaction/MATHF_lib.h"
#include "interaction/MouseOrbit.h"
#include "platform/base/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/system/SystemInfo.h"

#include <algorithm>
#include <cmath>

using KES::AA_lib::mouseTool;
using GUIStep = KES::GUI_lib::GUIStep;
using KES::MATHF_lib::Unit;

namespace {

// Moves the shared camera target and chooses the camera tools in answer to drags. Orbit_or_Panning
// and Zooming save the active tool in AfterOrbitationTool and then switch; Pan shifts the target
// by one frame's pointer movement. The Activar methods and DesplazarXY start routines that wait
// some frames, so the step and viewer are read after the wait and not at the call.
KES::GV_packs::CAMARA& Cam() {
    return KES::Pack::STAGEs().main.CAMARA;
}

} // namespace

void GUI_CURSOR::Orbit_or_Panning() {
    auto* c = controller();
    if (!c || c->GetCurrentStep() == GUIStep::initializring_test || !viewer3D()) return;
    AfterOrbitationTool = KES::Pack::STAGEs().main.ACT.AA.MouseTool;
    const auto& f = Cam().ScreenFrustrum;
    // The point where the press began decides, not where the pointer is now. The edges count as
    // inside: with x 100 and width 400, a start at 500 orbits and one at 501 pans.
    const glm::vec2 p = KES::Pack::MOUSE().Pressed_StartPoint_InvY;
    const bool inside = p.x >= f.x && p.x <= f.x + f.width && p.y >= f.y && p.y <= f.y + f.height;
    KES::AA_lib::Set_MouseTool(inside ? mouseTool::orbitando : mouseTool::panning);
}

void GUI_CURSOR::Pan() {
    KES::Pack::STAGEs().main.ACT.AA.MouseTool = mouseTool::panning;
    auto* camera = platform::Camera::main();
    auto* o = orbit();
    auto* c = controller();
    if (!camera || !o) return;
    const auto& mouse = KES::Pack::MOUSE();
    auto& cam = Cam();
    // Without a simulated dpi the screen's own stands in, so that a pan never divides by zero.
    float dpi = c ? c->DpiSimulated : 0;
    if (!(dpi > 0)) dpi = platform::SystemInfo::screenDpi();
    if (!(dpi > 0)) dpi = 96;
    // Scales pixels to world units, so a pan covers more ground when zoomed out. With an ortho
    // size of 10 and 96 dpi, k is 0.015625; a movement of 10 pixels gives 0.156, and the factor 5
    // below makes it 0.78.
    const float k = 0.15f * cam.CurrentOrthoSize / dpi;
    glm::vec3 offset(0.0f);
    // A jump of 300 pixels or more in one frame is not a drag.
    if (std::fabs(mouse.differenceX) < 300) offset += Unit(camera->right()) * mouse.differenceX * k;
    if (std::fabs(mouse.differenceY) < 300) offset += Unit(camera->up()) * mouse.differenceY * k;
    o->mover_centro_de_camara(cam.CameraTargetRealPos + 5.0f * offset);
    // Read back after the move, so the current target matches whatever the call left in
    // CameraTargetRealPos.
    cam.CameraTargetCurrentPos = cam.CameraTargetRealPos;
}

// Releasing and LongPress look for this tool in LAST to keep the end of a zoom from acting on
// labels.
void GUI_CURSOR::Zooming() {
    platform::Log::message("Zooming");
    AfterOrbitationTool = KES::Pack::STAGEs().main.ACT.AA.MouseTool;
    KES::AA_lib::Set_MouseTool(mouseTool::zooming);
}

void GUI_CURSOR::Activar_Orbitacion() {
    platform::Log::message("Activar_Orbitacion");
    startRoutine(Activar_Orbitacion_Sub());
}

void GUI_CURSOR::Activar_Zooming() {
    startRoutine(Activar_Zooming_Sub());
}

void GUI_CURSOR::DesplazarXY() {
    platform::Log::message("DesplazarXY");
    startRoutine(DesplazarXY_Sub());
}

namespace {

bool cameraStep(GUIStep s) {
    return s == GUIStep::dissection || s == GUIStep::puzzle || s == GUIStep::EditingLabel ||
           s == GUIStep::EditingColorBalls;
}

} // namespace

platform::Routine GUI_CURSOR::Activar_Orbitacion_Sub() {
    co_await platform::wait::EndOfFrame{};
    co_await platform::wait::EndOfFrame{};
    auto* c = controller();
    // Checked after the two waits, since the step or viewer may have changed in between.
    if (viewer3D() && c && cameraStep(c->GetCurrentStep())) KES::Pack::STAGEs().main.ACT.AA.orbitando = true;
}

platform::Routine GUI_CURSOR::Activar_Zooming_Sub() {
    co_await platform::wait::EndOfFrame{};
    co_await platform::wait::EndOfFrame{};
    auto* c = controller();
    if (viewer3D() && c && cameraStep(c->GetCurrentStep())) KES::Pack::STAGEs().main.ACT.AA.zooming = true;
}

platform::Routine GUI_CURSOR::DesplazarXY_Sub() {
    KES::Pack::STAGEs().main.ACT.AA.moviendo_CameraTarget = true;
    co_await platform::wait::NextFrame{};
    co_await platform::wait::NextFrame{};
    // Kept at 1 or more because both are divisors below.
    const float W = std::max(1.0f, static_cast<float>(platform::SystemInfo::screenWidth()));
    const float H = std::max(1.0f, static_cast<float>(platform::SystemInfo::screenHeight()));
    while (KES::Pack::MOUSE().Pressed && viewer3D()) {
        auto* camera = platform::Camera::main();
        auto* o = orbit();
        if (camera && o) {
            const auto& mouse = KES::Pack::MOUSE();
            auto& cam = Cam();
            // The clamp limits a sudden jump: with an ortho size of 10 and W of 1000, a difference
            // of 40 counts as 15 and moves the target 0.75.
            cam.CameraTargetRealPos += camera->right() * cam.CurrentOrthoSize *
                                       std::clamp(mouse.differenceX, -15.0f, 15.0f) * 5.0f / W;
            cam.CameraTargetRealPos +=
                camera->up() * cam.CurrentOrthoSize * std::clamp(mouse.differenceY, -15.0f, 15.0f) * 5.0f / H;
            cam.CameraTargetCurrentPos = cam.CameraTargetRealPos;
            o->mover_centro_de_camara(cam.CameraTargetRealPos);
        }
        // Must stay outside the camera test: without a camera the loop would otherwise spin
        // without ever yielding.
        co_await platform::wait::EndOfFrame{};
    }
    auto* camera = platform::Camera::main();
    auto* o = orbit();
    if (!camera || !o) co_return;
    // When the drag ends, a ray along the view direction puts the target on the body surface
    // ahead, so its depth fits what is in view. A miss keeps the dragged target.
    const platform::Ray ray{camera->sceneObject().transform.position, camera->forward()};
    const auto hit = o->buscar_hitpoint(ray, "BODY_ESTRUCTURES", false);
    if (hit && !hit->NULL_hit) Cam().CameraTargetRealPos = hit->RaycastHit.point;
}
