#pragma once
// The two tests that decide whether a point survives the cuts. Picking, the back-culling
// decision and the cut programs all keep exactly what these keep.
#include <glm/glm.hpp>

namespace KES::HITTING_lib {

// Plane (a, b, c, d), s = a x + b y + c z + d: with d > 0 the point is kept when s > 0, with
// d < 0 when s >= 0; with d = 0 no point is kept.
bool validar_altura_de_plano_del_hit_SUBFUNCTION(const glm::vec3& point, const glm::vec4& plane);

// Kept when the point is not nearer to the centre E1 than the radius Er (outside or on it).
bool validar_elipse_del_bisturi_del_hit_SUBFUNCTION(const glm::vec3& point, const glm::vec3& E1, float Er);

} // namespace KES::HITTING_lib
