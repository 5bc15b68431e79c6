/*
 * Computes where a line crosses a cutting plane or sphere, and uses that to shift a backward hit
 * onto the cut surface the viewer sees. The intersections return no value for degenerate input,
 * and the caller then keeps the original hit point.
 */
#include "interaction/HitGeometry.h"

#include "core/AtlasObjDataKeeper.h"
#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"

#include <cmath>

namespace KES::HITTING_lib {

namespace {

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::optional<glm::vec3> finiteOrNone(const glm::vec3& v) {
    if (!finite(v)) return std::nullopt;
    return v;
}

} // namespace

std::optional<glm::vec3> buscar_Interseccion_Recta_Plano(const glm::vec3& P1, const glm::vec3& VectorRecta,
                                                         const glm::vec4& Plano) {
    const glm::vec3 n(Plano);
    const float along = glm::dot(n, VectorRecta);
    if (along == 0.0f) return std::nullopt;
    // The direction need not be unit length, and a negative t is accepted because this is a line,
    // not a ray. With plane (0,0,1,-5), P1 at the origin and direction (0,0,2), t is 5/2 and the
    // point is (0,0,5).
    const float t = -(glm::dot(n, P1) + Plano.w) / along;
    return finiteOrNone(P1 + t * VectorRecta);
}

std::optional<glm::vec3> buscar_Interseccion_Rayo_Sfera(const glm::vec3& P, const glm::vec3& Direccion_rayo,
                                                        const glm::vec3& Centro_esfera, float Radio_esfera) {
    const float length = glm::length(Direccion_rayo);
    if (!(length > 0.0f)) return std::nullopt;
    const glm::vec3 u = Direccion_rayo / length;
    const glm::vec3 w = P - Centro_esfera;
    const float b = glm::dot(u, w);
    const float disc = b * b - glm::dot(w, w) + Radio_esfera * Radio_esfera;
    // Written as a negation so that a NaN counts as a miss too.
    if (!(disc >= 0.0f)) return std::nullopt;
    // This is the far crossing along the direction. For radius 2 at the origin, P (0,0,5) and
    // direction (0,0,-1), b is -5 and disc is 4, so P moves 7 along the ray to (0,0,-2).
    return finiteOrNone(P - u * (b - std::sqrt(disc)));
}

glm::vec3 AcercarBackwardPoint(const glm::vec3& hit_cercano_point, const glm::vec3& rayoDirection,
                               const glm::vec3& /*rayoOrigin*/, const ATLAS_ObjDataKeeper* keeper) {
    const ObjDat* OD = keeper ? keeper->ObjDat.get() : nullptr;
    if (!OD) return hit_cercano_point;
    std::optional<glm::vec3> candidate;
    // The plane takes precedence over the sphere, as it does when the pick judges its records.
    if (OD->AdP.Get_PlanoActivo())
        candidate =
            buscar_Interseccion_Recta_Plano(hit_cercano_point, rayoDirection, OD->AdP.FormulaDelPlano);
    else if (OD->AdE.Get_BisturiActivo())
        candidate = buscar_Interseccion_Rayo_Sfera(hit_cercano_point, rayoDirection,
                                                   glm::vec3(OD->AdE.E_Compuesto), OD->AdE.E_Compuesto.w);
    else
        return hit_cercano_point;
    if (!candidate) return hit_cercano_point;
    const glm::vec3 camera = Pack::STAGEs().main.CAMARA.WorldSpaceCameraPos;
    return glm::distance(*candidate, camera) <= glm::distance(hit_cercano_point, camera) ? *candidate
                                                                                         : hit_cercano_point;
}

} // namespace KES::HITTING_lib
