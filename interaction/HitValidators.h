#pragma once
// Whether a point survives a structure's cuts and its attenuation. Picking, the back-culling
// decision and the cut programs all keep exactly what these keep. The transform and the
// direction text are accepted for the callers' sake and take no part.
#include <glm/glm.hpp>

#include <string>

namespace platform {
class Renderer;
struct Transform;
} // namespace platform

namespace KES {
class ObjDat;
class ATLAS_ObjDataKeeper;
namespace ASIGNADORES_lib {
class AdP;
class AdE;
} // namespace ASIGNADORES_lib
} // namespace KES

namespace KES::HITTING_lib {

// The last answers of the plane and sphere validators.
inline bool validar_altura_de_plano = false;
inline bool validar_elipse_del_bisturi = false;

// False without a structure or an enabled renderer; true when its plane cut is off; otherwise
// the plane test on FormulaDelPlano.
bool validar_altura_de_plano_del_hit(const glm::vec3& hit_cercano_point,
                                     const platform::Transform* hit_cercano_transform,
                                     const std::string& direccion, const ObjDat* OD);
bool validar_altura_de_plano_del_hit(const glm::vec3& hit_cercano_point,
                                     const platform::Transform* hit_cercano_transform,
                                     const std::string& direccion, const ASIGNADORES_lib::AdP& AdP,
                                     const platform::Renderer* renderer);

// The same for the sphere cut, on E_Compuesto (centre xyz, radius w).
bool validar_elipse_del_bisturi_del_hit(const glm::vec3& hit_cercano_point,
                                        const platform::Transform* hit_cercano_transform,
                                        const std::string& direccion, const ObjDat* OD);
bool validar_elipse_del_bisturi_del_hit(const glm::vec3& hit_cercano_point,
                                        const platform::Transform* hit_cercano_transform,
                                        const std::string& direccion, const ASIGNADORES_lib::AdE& AdE,
                                        const platform::Renderer* renderer);

// The point is not attenuated away: the scene's attenuation at the point, seen from the main
// camera, is not below -1.
bool validar_atenuacion_del_hit(const glm::vec3& hit_cercano_point,
                                const platform::Transform* hit_cercano_transform,
                                const std::string& direccion, const ATLAS_ObjDataKeeper* keeper);
bool validar_atenuacion_del_hit(const glm::vec3& hit_cercano_point,
                                const platform::Transform* hit_cercano_transform,
                                const std::string& direccion, const platform::Renderer* renderer);

// Plane (a, b, c, d), s = a x + b y + c z + d: with d > 0 the point is kept when s > 0, with
// d < 0 when s >= 0; with d = 0 no point is kept.
bool validar_altura_de_plano_del_hit_SUBFUNCTION(const glm::vec3& point, const glm::vec4& plane);

// The earlier plane test: kept when strictly nearer to puntoguia + 1000 n than to
// puntoguia - 1000 n. Nothing calls it.
bool validar_altura_de_plano_del_hit_SUBFUNCTION_OLD(const glm::vec3& point, const glm::vec3& Vperpendicular,
                                                     const glm::vec3& puntoguia);

// Kept when the point is not nearer to the centre E1 than the radius Er (outside or on it).
bool validar_elipse_del_bisturi_del_hit_SUBFUNCTION(const glm::vec3& point, const glm::vec3& E1, float Er);

} // namespace KES::HITTING_lib
