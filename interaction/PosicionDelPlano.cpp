/*
 * Builds a rounded plane equation from a point and two vectors and hands it to the plane cuts of
 * the structures in play. update() serves a request in a fixed order: equation, push, then the
 * camera target if it follows the cut; last it clears the flags and switches the component off.
 * The guide square is independent of requests and reads only Origin and Vup.
 */
#include "interaction/PosicionDelPlano.h"

#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/NumberText.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "interaction/MATHF_lib.h"
#include "interaction/TOOLS_lib.h"
#include "platform/base/FrameClock.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "render/AccionActual.h"

#include <glm/gtc/quaternion.hpp>

using KES::MATHF_lib::Unit;

namespace {

// Null without a main camera or without an AccionActual on it; the push then skips only the scope
// check.
AccionActual* Driver() {
    auto* camera = platform::Camera::main();
    return camera ? camera->sceneObject().getComponentPtr<AccionActual>() : nullptr;
}

} // namespace

void PosicionDelPlano::update() {
    if (activo && actualizar_plano_en_los_objetos) {
        // Must come before the push, which copies the stored equation, and before the camera step,
        // which reads the normal from it.
        Hallar_Formula_del_plano();
        actualizar_objetos();
        auto& stage = KES::Pack::STAGEs().main;
        const auto& inPlay = stage.GOs.InPlay;
        // The target moves by -movimiento along the normal: with normal (0, 1, 0) and movimiento
        // 3, a target at y 5 goes to y 2. movimiento is not cleared afterwards, so a request that
        // should leave the target still needs it set to 0.
        if (CAMERATARGET_Follower && movimiento != 0 && inPlay.n_cortadoplano > 0 &&
            inPlay.n_cortadoesferico == 0) {
            auto& camara = stage.CAMARA;
            camara.CameraTargetRealPos = Hallar_P_a_Distancia_concreta(
                camara.CameraTargetRealPos, glm::vec3(FormulaDelPlano_SinOFFSET), -movimiento);
            stage.ACT.AA.moviendo_CameraTarget = true;
        }
    }
    // Cleared even when activo is false, so a request made while inactive is dropped, not
    // postponed.
    actualizar_plano_en_los_objetos = false;
    solo_desplazar = false;
    enabled = false;
}

// The normal is the cross product, and d is chosen so that P lies on the plane. P (0, 2, 0), V1
// (1, 0, 0) and V2 (0, 0, 1) give (0, -1, 0, 2), which is y = 2. Parallel vectors give a zero
// normal and so no plane.
glm::vec4 PosicionDelPlano::HallarFomulad_SUB(const glm::vec3& P, const glm::vec3& V1, const glm::vec3& V2) {
    const float a = V1.y * V2.z - V1.z * V2.y;
    const float b = V1.z * V2.x - V1.x * V2.z;
    const float c = V1.x * V2.y - V1.y * V2.x;
    const float d = -(a * P.x + b * P.y + c * P.z);
    using KES::NumberText::RoundTo;
    // The normal keeps the length of the product, so short vectors lose precision here: two
    // perpendicular ones of length 0.001 give 0.000001, which rounds to 0.
    FormulaDelPlano_SinOFFSET = {RoundTo(a, 4), RoundTo(b, 4), RoundTo(c, 4), RoundTo(d, 4)};
    return FormulaDelPlano_SinOFFSET;
}

void PosicionDelPlano::Hallar_Formula_del_plano() {
    (void)HallarFomulad_SUB(Origin, Vright, Vforward);
}

void PosicionDelPlano::actualizar_objetos() {
    KES::Pack::LAUNCH().LastFrameScopable = static_cast<int>(platform::FrameClock::frameCount());
    auto* driver = Driver();
    KES::TOOLS_lib::ForSelectedOrAll([&](KES::ObjDat& od) {
        auto& plane = od.AdP;
        if (solo_desplazar) {
            plane.OFFSET += movimiento;
            plane.ACTIVAR_SCRIPT(true, true);
            return;
        }
        plane.Set_PlanoActivo(true);
        plane.FormulaDelPlano_SinOFFSET = FormulaDelPlano_SinOFFSET;
        plane.Positividad = Positividad;
        // The new equation already passes through the placed point, so earlier slides are
        // forgotten. Later slides add up: 2 and then 3 leave an offset of 5.
        plane.OFFSET = 0;
        plane.ACTIVAR_SCRIPT(true, true);
        od.AdE.DesactivarCorte();
        if (driver) driver->Check_SCOPE_Sub(&od);
    });
}

glm::vec3 PosicionDelPlano::Hallar_P_a_Distancia_concreta(const glm::vec3& point, const glm::vec3& direction,
                                                          float distance) {
    return point + Unit(direction) * distance;
}

void PosicionDelPlano::ShowGuide(bool show) {
    if (auto* renderer = sceneObject().getComponentPtr<platform::Renderer>()) renderer->enabled = show;
}

void PosicionDelPlano::PlaceGuide(float size) {
    auto& t = sceneObject().transform;
    t.position = Origin;
    const glm::vec3 up = Unit(Vup);
    // A zero direction cannot orient the square, so the last rotation stays.
    if (up != glm::vec3(0.0f)) t.rotation = glm::quat(glm::vec3(0, 1, 0), up);
    // The square is 10 units wide at scale 1.
    t.scale = glm::vec3(size / 10.0f);
}
