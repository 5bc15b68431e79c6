#pragma once
// The line-plane and ray-sphere intersections of the pick, and where a backward hit is shown.
// A missing intersection (a line parallel to the plane, a line that misses the sphere) gives
// no candidate rather than a point at infinity or NaN.
#include <glm/glm.hpp>

#include <optional>

namespace KES {
class ATLAS_ObjDataKeeper;
}

namespace KES::HITTING_lib {

// Where the line P1 + t V meets the plane a x + b y + c z + d = 0; none when parallel.
std::optional<glm::vec3> buscar_Interseccion_Recta_Plano(const glm::vec3& P1, const glm::vec3& VectorRecta,
                                                         const glm::vec4& Plano);

// Where the line from P, walked back against the direction, meets the sphere: P - u L with u the
// unit direction and L = u.(P - M) - sqrt((u.(P - M))^2 - |P - M|^2 + r^2). This is the
// solution of the angle construction wherever that is defined, and also holds for a line
// through the centre. None when the line misses the sphere.
std::optional<glm::vec3> buscar_Interseccion_Rayo_Sfera(const glm::vec3& P, const glm::vec3& Direccion_rayo,
                                                        const glm::vec3& Centro_esfera, float Radio_esfera);

// The point to report for a backward hit: moved onto the structure's active plane cut (or else
// sphere cut) along the ray when that is not farther from the scene's camera position; the hit
// point itself when there is no cut, no finite candidate or no structure. rayoOrigin is unused.
glm::vec3 AcercarBackwardPoint(const glm::vec3& hit_cercano_point, const glm::vec3& rayoDirection,
                               const glm::vec3& rayoOrigin, const ATLAS_ObjDataKeeper* keeper);

// Does nothing.
template <class T> void DebugProperties(const T& /*myObject*/) {}

} // namespace KES::HITTING_lib
