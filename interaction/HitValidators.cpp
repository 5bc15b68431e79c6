/*
 * Decides whether a point survives a structure's plane cut, its sphere cut and the stage's
 * attenuation. For the cuts, the structure overloads reject a null structure and forward to
 * overloads that check the renderer, then whether the cut is active, and only then run the
 * geometric test in a SUBFUNCTION. Each cut answer is also stored in a shared variable, which
 * therefore reflects the latest call, not a particular hit. Attenuation stores nothing.
 */
#include "interaction/HitValidators.h"

#include "core/AtlasObjDataKeeper.h"
#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Renderer.h"
#include "render/AsignadoresFunctions.h"
#include "render/ObjectMaterial.h"

namespace KES::HITTING_lib {

namespace {

bool drawn(const platform::Renderer* renderer) {
    return renderer && renderer->enabled;
}

// The position stored in the stage stands in only when there is no main camera.
glm::vec3 mainCameraPosition() {
    if (const platform::Camera* camera = platform::Camera::main()) return camera->position();
    return Pack::STAGEs().main.CAMARA.WorldSpaceCameraPos;
}

} // namespace

bool validar_altura_de_plano_del_hit(const glm::vec3& hit_cercano_point,
                                     const platform::Transform* hit_cercano_transform,
                                     const std::string& direccion, const ObjDat* OD) {
    // Assigning inside the return keeps the shared answer current on early exits too.
    if (!OD) return validar_altura_de_plano = false;
    return validar_altura_de_plano_del_hit(hit_cercano_point, hit_cercano_transform, direccion, OD->AdP,
                                           ASIGNADORES_lib::RendererOf(OD));
}

bool validar_altura_de_plano_del_hit(const glm::vec3& hit_cercano_point, const platform::Transform*,
                                     const std::string&, const ASIGNADORES_lib::AdP& AdP,
                                     const platform::Renderer* renderer) {
    // This check comes before the one for an inactive cut, so a structure that is not drawn fails
    // even when nothing cuts it.
    if (!drawn(renderer)) return validar_altura_de_plano = false;
    if (!AdP.Get_PlanoActivo()) return validar_altura_de_plano = true;
    return validar_altura_de_plano =
               validar_altura_de_plano_del_hit_SUBFUNCTION(hit_cercano_point, AdP.FormulaDelPlano);
}

bool validar_elipse_del_bisturi_del_hit(const glm::vec3& hit_cercano_point,
                                        const platform::Transform* hit_cercano_transform,
                                        const std::string& direccion, const ObjDat* OD) {
    if (!OD) return validar_elipse_del_bisturi = false;
    return validar_elipse_del_bisturi_del_hit(hit_cercano_point, hit_cercano_transform, direccion, OD->AdE,
                                              ASIGNADORES_lib::RendererOf(OD));
}

bool validar_elipse_del_bisturi_del_hit(const glm::vec3& hit_cercano_point, const platform::Transform*,
                                        const std::string&, const ASIGNADORES_lib::AdE& AdE,
                                        const platform::Renderer* renderer) {
    // Same order as the plane test: not drawn fails first, then an inactive cut passes.
    if (!drawn(renderer)) return validar_elipse_del_bisturi = false;
    if (!AdE.Get_BisturiActivo()) return validar_elipse_del_bisturi = true;
    return validar_elipse_del_bisturi = validar_elipse_del_bisturi_del_hit_SUBFUNCTION(
               hit_cercano_point, glm::vec3(AdE.E_Compuesto), AdE.E_Compuesto.w);
}

bool validar_atenuacion_del_hit(const glm::vec3& hit_cercano_point,
                                const platform::Transform* hit_cercano_transform,
                                const std::string& direccion, const ATLAS_ObjDataKeeper* keeper) {
    const ObjDat* OD = keeper ? keeper->ObjDat.get() : nullptr;
    // The overload called here ignores the renderer, so the result depends only on the point, the
    // camera and the stage's settings; a null keeper is still tested normally.
    return validar_atenuacion_del_hit(hit_cercano_point, hit_cercano_transform, direccion,
                                      ASIGNADORES_lib::RendererOf(OD));
}

bool validar_atenuacion_del_hit(const glm::vec3& hit_cercano_point, const platform::Transform*,
                                const std::string&, const platform::Renderer*) {
    const auto& pack = Pack::STAGEs().main.ATENUACION;
    const float value = AsignadoresFunctions::CalcularAtenuacion(
        pack.MinimaDistancia, hit_cercano_point, mainCameraPosition(), pack.Calibre, pack.Calibre2);
    // Exactly -1 is kept, and so is NaN, because only a value strictly below -1 rejects the point.
    return !(value < -1.0f);
}

bool validar_altura_de_plano_del_hit_SUBFUNCTION(const glm::vec3& point, const glm::vec4& plane) {
    const float e = plane.x * point.x + plane.y * point.y + plane.z * point.z + plane.w;
    // The sign of d enters twice and cancels, leaving the positive side kept. For plane
    // (0,0,1,-5), a point at z = 8 gives e = 3 and s = -1, which times signD = -1 is 1, so it is
    // kept; at z = 3, e = -2 and s = 1, the product is -1 and it is cut.
    const int s = e * plane.w > 0 ? 1 : -1;
    const int signD = plane.w >= 0 ? 1 : -1;
    return s * signD == 1;
}

bool validar_altura_de_plano_del_hit_SUBFUNCTION_OLD(const glm::vec3& point, const glm::vec3& Vperpendicular,
                                                     const glm::vec3& puntoguia) {
    const glm::vec3 A = puntoguia + 1000.0f * Vperpendicular;
    const glm::vec3 B = puntoguia - 1000.0f * Vperpendicular;
    return glm::distance(point, A) < glm::distance(point, B);
}

bool validar_elipse_del_bisturi_del_hit_SUBFUNCTION(const glm::vec3& point, const glm::vec3& E1, float Er) {
    // The cut removes the inside of the sphere: with radius 2, a distance of 1.9 is cut and 2 is
    // kept. A zero radius cuts no finite point.
    return glm::distance(point, E1) >= Er;
}

} // namespace KES::HITTING_lib
