/*
 * Decides whether one object can be drawn with back-culling, or not at all, by testing its sampled
 * bound points against the cutting plane and sphere. An update recomputes only after Reset or when
 * a cut has changed, then lets the material record choose its shader. A point that fails a test
 * counts as removed; one removed point rules out back-culling, and enough of them switch the
 * renderer off.
 */
#include "render/BackCullingDecision.h"

#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "interaction/HitValidators.h"
#include "platform/gfx/Renderer.h"
#include "render/ObjectMaterial.h"

namespace KES::ASIGNADORES_lib {
namespace {
constexpr int kBoundPointCount = 14;

bool differ(const glm::vec4& a, const glm::vec4& b) {
    const glm::vec4 d = a - b;
    // The squared length is compared, so changes shorter than 0.00001 are ignored: 0.00002 in one
    // component gives 4e-10 and differs, 0.000005 gives 2.5e-11 and does not.
    return glm::dot(d, d) >= 1e-10f;
}

bool scanViewMode() {
    const ViewMODE mode = Pack::STAGEs().main.VIEW.VIEWMODE;
    return mode == ViewMODE::COLORTAC || mode == ViewMODE::TAC;
}
} // namespace

void AdBC::Reset() {
    BackCulling = plano_BackCulling = bisturi_BackCulling = false;
    nerver_backullicez = true;
    LAST_FormulaDelPlano = LAST_E_Compuesto = glm::vec4(0.0f);
}

void AdBC::actualizar_backculling() {
    // recompute uses the renderer without testing it and relies on this return.
    if (!RendererOf(Root_ObjDat)) return;
    ObjDat& od = *Root_ObjDat;
    if (nerver_backullicez || differ(od.AdP.FormulaDelPlano, LAST_FormulaDelPlano) ||
        differ(od.AdE.E_Compuesto, LAST_E_Compuesto))
        recompute();
    if (plano_BackCulling && bisturi_BackCulling) BackCulling = true;
    od.AdH.Select_Best_Shader();
    backculling_activo = false;
    // Stored after recompute, because its Reset clears both values.
    LAST_FormulaDelPlano = od.AdP.FormulaDelPlano;
    LAST_E_Compuesto = od.AdE.E_Compuesto;
}

void AdBC::recompute() {
    ObjDat& od = *Root_ObjDat;
    Reset();
    nerver_backullicez = false;
    bounds = RendererOf(Root_ObjDat)->bounds();
    Vertex_Sferical_Bounds = od.AdVSB.Vertex_Sferical_Bounds;
    Vertex_Cubical_Bounds = od.AdVSB.Vertex_Cubical_Bounds;
    // Both start true so that an inactive cut does not prevent back-culling.
    plano_BackCulling = bisturi_BackCulling = true;
    disable_renderer = false;
    plano_contador = 0;
    if (od.AdP.Get_PlanoActivo()) testPlane();
    bisturi_contador = 0;
    if (od.AdE.Get_BisturiActivo() && Vertex_Sferical_Bounds) testSphere();
}

void AdBC::testPlane() {
    ObjDat& od = *Root_ObjDat;
    if (!Vertex_Cubical_Bounds) {
        Vertex_Cubical_Bounds = std::make_shared<std::vector<glm::vec3>>();
        // The new list is shared with AdVSB, so both records refer to the same points.
        od.AdVSB.Vertex_Cubical_Bounds = Vertex_Cubical_Bounds;
    }
    for (const glm::vec3& point : *Vertex_Cubical_Bounds) {
        punto_valido =
            HITTING_lib::validar_altura_de_plano_del_hit_SUBFUNCTION(point, od.AdP.FormulaDelPlano);
        if (punto_valido) continue;
        plano_BackCulling = false;
        ++plano_contador;
    }
    applyCountRule(plano_contador);
}

void AdBC::testSphere() {
    ObjDat& od = *Root_ObjDat;
    const glm::vec4 sphere = od.AdE.E_Compuesto;
    for (const glm::vec3& point : *Vertex_Sferical_Bounds) {
        punto_valido =
            HITTING_lib::validar_elipse_del_bisturi_del_hit_SUBFUNCTION(point, glm::vec3(sphere), sphere.w);
        if (punto_valido) continue;
        bisturi_BackCulling = false;
        ++bisturi_contador;
    }
    // A sphere near the object may cut it between the sampled points.
    Spherical_Bounds = od.AdVSB.Spherical_Bounds;
    Maximun_Bound_Side = od.AdVSB.Maximun_Bound_Side;
    centro_de_esfera = od.AdE.E1;
    radio_de_esfera = od.AdE.Er;
    platform::Bounds grown = Spherical_Bounds;
    grown.size += glm::vec3(Maximun_Bound_Side * static_cast<float>(K_multipler_of_bounds));
    if (grown.contains(centro_de_esfera)) bisturi_BackCulling = false;
    // With a side of 4 and a radius of 2, a sphere centre closer than 6 to the object's centre
    // rules out back-culling. The removed count is left alone, so nearness by itself never hides
    // the object.
    if (glm::distance(centro_de_esfera, Spherical_Bounds.center) < Maximun_Bound_Side + radio_de_esfera)
        bisturi_BackCulling = false;
    applyCountRule(bisturi_contador);
}

void AdBC::applyCountRule(int removed) {
    // 14 removed points hide the object, 13 do not. In the COLORTAC and TAC modes an active cut
    // that removes no point hides it too. The flag is only ever raised here, so either cut can
    // hide the object; recompute lowers it first.
    if (removed >= kBoundPointCount || (removed == 0 && scanViewMode())) disable_renderer = true;
}

} // namespace KES::ASIGNADORES_lib
