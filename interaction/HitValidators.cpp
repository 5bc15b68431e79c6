#include "interaction/HitValidators.h"

namespace KES::HITTING_lib {

bool validar_altura_de_plano_del_hit_SUBFUNCTION(const glm::vec3& point, const glm::vec4& plane) {
    const float e = plane.x * point.x + plane.y * point.y + plane.z * point.z + plane.w;
    const int s = e * plane.w > 0 ? 1 : -1;
    const int signD = plane.w >= 0 ? 1 : -1;
    return s * signD == 1;
}

bool validar_elipse_del_bisturi_del_hit_SUBFUNCTION(const glm::vec3& point, const glm::vec3& E1, float Er) {
    return glm::distance(point, E1) >= Er;
}

} // namespace KES::HITTING_lib
