/*
 * Frames structures in the view and turns the camera around them. Framing merges the collider
 * boxes of the structures in play into one, centres the camera target on it and scales the
 * orthographic size by the share of the view it fills. Turning works through the MouseOrbit on the
 * main camera: the methods here write its target angles, and the longer turns run as routines
 * spread over several frames. Progress is announced through flags on the stage's action record.
 */
#include "interaction/GUI_TOOLS.h"

#include "annotation/LABELS_Script.h"
#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"
#include "interaction/MouseOrbit.h"
#include "interaction/OrientarBisturi.h"
#include "interaction/OrientarPlano.h"
#include "interaction/PosicionDelPlano.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/Scene.h"
#include "render/AccionActual.h"
#include "render/RenderPacks.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

std::string text(const glm::vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// An untouched box serves as the mark for nothing merged yet, hence the exact comparison.
bool isZeroBox(const platform::Bounds& box) {
    return box.center == glm::vec3(0.0f) && box.size == glm::vec3(0.0f);
}

} // namespace

void GUI_TOOLS::onCreate() {
    FindPeers();
}

// Fills only the pointers that are still null, so it can be called again for peers that appear
// later without replacing those already found. An absent object leaves its pointer null.
void GUI_TOOLS::FindPeers() {
    auto& scene = platform::Scene::current();
    if (!GUI_CONTROLLER_Script) GUI_CONTROLLER_Script = sceneObject().getComponentPtr<GUI_CONTROLLER>();
    if (auto* camera = platform::Camera::main()) {
        if (!AccionActual_Script) AccionActual_Script = camera->sceneObject().getComponentPtr<AccionActual>();
        if (!MouseOrbit_Script) MouseOrbit_Script = camera->sceneObject().getComponentPtr<MouseOrbit>();
    }
    if (auto* o = scene.find("ARRAYS"); o && !LABELS_Script_)
        LABELS_Script_ = o->getComponentPtr<LABELS_Script>();
    if (auto* o = scene.find("PLANO1"); o && !PosicionDelPlano_Script)
        PosicionDelPlano_Script = o->getComponentPtr<PosicionDelPlano>();
    if (auto* o = scene.find("BG")) {
        if (!OrientarPlano_Script) OrientarPlano_Script = o->getComponentPtr<OrientarPlano>();
        if (!OrientarBisturi_Script) OrientarBisturi_Script = o->getComponentPtr<OrientarBisturi>();
    }
}

MouseOrbit* GUI_TOOLS::orbit() const {
    auto* camera = platform::Camera::main();
    return camera ? camera->sceneObject().getComponent<MouseOrbit>().get() : nullptr;
}

// With a selection only the selected structures are framed, otherwise all in play. The first empty
// slot ends the list.
void GUI_TOOLS::FRAME() {
    const auto& inPlay = KES::Pack::STAGEs().main.GOs.InPlay;
    platform::Bounds box;
    for (const auto& od : inPlay.objs) {
        if (!od) break;
        if (inPlay.n_selected > 0 && !od->AdH._selected) continue;
        FRAME_sub(box, *od);
    }
    FRAME_Bounds(box);
}

void GUI_TOOLS::FRAME_sub(platform::Bounds& box, const KES::ObjDat& OD) {
    auto* object = OD.gameObject.get();
    if (!object) return;
    const auto collider = object->getComponent<platform::MeshCollider>();
    if (!collider) return;
    const platform::Bounds b = collider->bounds();
    // The first box replaces the empty one. Merging it instead would pull in the origin: a box
    // from 10 to 12 would grow to 0 to 12.
    if (isZeroBox(box)) box = b;
    box = platform::Bounds::fromMinMax(glm::min(box.min(), b.min()), glm::max(box.max(), b.max()));
}

void GUI_TOOLS::FRAME_Bounds(const platform::Bounds& box) {
    platform::Log::message("FRAME_Bounds: centre " + text(box.center));
    auto& stage = KES::Pack::STAGEs().main;
    stage.CAMARA.CameraTargetRealPos = box.center;
    if (auto* o = orbit()) o->mover_centro_de_camara(box.center);
    auto* camera = platform::Camera::main();
    if (!camera) return;
    glm::vec2 lo = glm::vec2(camera->worldToViewportPoint(box.center));
    glm::vec2 hi = lo;
    const glm::vec3 mn = box.min(), mx = box.max();
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the index picks the low or high end of one axis: corner 5, binary 101, is
        // max x, min y, max z. All eight are needed because any of them can be outermost in a
        // turned view.
        const glm::vec3 p{corner & 1 ? mx.x : mn.x, corner & 2 ? mx.y : mn.y, corner & 4 ? mx.z : mn.z};
        const glm::vec2 v = glm::vec2(camera->worldToViewportPoint(p));
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Viewport coordinates run from 0 to 1, so f is the larger share of the view the box covers.
    // With 0.4 by 0.25, f is 0.4 and a size of 10 becomes 4, which makes the wider side fill the
    // view while the other fits inside.
    const float dx = hi.x - lo.x, dy = hi.y - lo.y, f = std::max(dx, dy);
    platform::Log::message("FRAME_Bounds: extents " + std::to_string(dx) + " x " + std::to_string(dy) +
                           ", factor " + std::to_string(f));
    stage.CAMARA.CurrentOrthoSize *= f;
    stage.ACT.AA.zooming = true;
}

platform::Routine GUI_TOOLS::RotateCamera(glm::vec2 NewRot) {
    auto* o = orbit();
    if (!o) co_return;
    KES::Pack::STAGEs().main.ACT.AA.orbitando = true;
    platform::Log::message("RotateCamera: yaw before " + std::to_string(o->CurrentXY.x));
    // Drops full turns so the camera does not unwind them on its way to the new angle. A yaw of
    // -450 becomes -90 and then 270. Pitch keeps its sign, so -30 stays -30.
    o->CurrentXY = {std::fmod(o->CurrentXY.x, 360.0f), std::fmod(o->CurrentXY.y, 360.0f)};
    if (o->CurrentXY.x < 0) o->CurrentXY.x += 360;
    platform::Log::message("RotateCamera: yaw after " + std::to_string(o->CurrentXY.x));
    // Only the target is set here; this routine does not move the camera itself. The five frames
    // that follow just delay the last log line.
    o->RealXY = NewRot;
    for (int frame = 0; frame < 5; ++frame)
        co_await platform::wait::NextFrame{};
    platform::Log::message("RotateCamera: yaw " + std::to_string(o->CurrentXY.x));
}

// Turns the camera until the mouse is pressed. The reference to the action record is held across
// the waits, so that record must stay in place while the routine runs.
platform::Routine GUI_TOOLS::CARROUSSELL() {
    auto& aa = KES::Pack::STAGEs().main.ACT.AA;
    co_await platform::wait::NextFrame{};
    aa.carroussell = true;
    co_await platform::wait::NextFrame{};
    co_await platform::wait::NextFrame{};
    for (int turning = 1;; ++turning) {
        if (turning >= 2) {
            // Spreads costly updates over a cycle of 40 frames. The first one's frame is a
            // multiple of 10 and the label check's is 5, so the two never share a frame.
            const int64_t frame = platform::FrameClock::frameCount() % 40;
            const float tenths = std::nearbyint(static_cast<float>(KES::Pack::QUALITYs().FPS) / 10.0f);
            if (static_cast<float>(frame) == 10.0f * tenths)
                AccionActual::actualizar_VertexSphericalBOunds_PuntoCercano_SIN_CORRUTINA();
            if (frame == 5)
                if (auto labels = platform::Scene::current().findComponent<LABELS_Script>())
                    labels->Comprobar_visibilidad_del_labels(true);
        }
        // Tested before the turn, so a press stops the camera without one more step.
        if (KES::Pack::MOUSE().Pressed) {
            aa.carroussell = false;
            co_return;
        }
        if (auto* o = orbit()) {
            // Scaled by frame time to 20 degrees per second, a full turn in 18 seconds at any
            // frame rate.
            o->RealXY.x += 20.0f * platform::FrameClock::deltaTime();
            o->RefreshCamLocation();
        }
        co_await platform::wait::NextFrame{};
    }
}

// Holding Shift keeps the view as it is. The angles are added to the target rotation and not to
// the current one, so a second call during a turn builds on where the first will end.
void GUI_TOOLS::ColocarCamaraAlCortar(float angle_x, float angle_y) {
    if (KES::Pack::STAGEs().main.ACT.AA.SHIFTPRESSED) return;
    if (auto* o = orbit()) startRoutine(o->RotateCamera(o->RealXY + glm::vec2(angle_x, angle_y), 1.0f));
}

// Counterclockwise for positive angles with y pointing up: (1, 0) turned by 90 gives (0, 1), up to
// rounding. The constant converts degrees to radians.
glm::vec2 GUI_TOOLS::RotateVector(glm::vec2 v, float degrees) {
    const float a = degrees * 0.017453292f;
    return {std::cos(a) * v.x - std::sin(a) * v.y, std::sin(a) * v.x + std::cos(a) * v.y};
}
