#pragma once
// Whether one scene object may draw with the cheaper cull-back shader (no cut crosses it) or
// must not be drawn at all (cut away entirely, or, in the two scan view modes, not touched by
// its active cut). Recomputed only when a cut value moved.
#include "platform/gfx/Bounds.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace KES {
class ObjDat;
}

namespace KES::ASIGNADORES_lib {

using BoundPoints = std::shared_ptr<std::vector<glm::vec3>>;

class AdBC {
  public:
    ObjDat* Root_ObjDat = nullptr;
    bool BackCulling = false;
    bool plano_BackCulling = false;
    bool bisturi_BackCulling = false;
    bool backculling_activo = false;
    int K_multipler_of_bounds = 1;
    glm::vec4 LAST_FormulaDelPlano{0.0f};
    glm::vec4 LAST_E_Compuesto{0.0f};
    int plano_contador = 0;
    int bisturi_contador = 0;
    bool disable_renderer = false;
    bool nerver_backullicez = true;
    platform::Bounds bounds;
    BoundPoints Vertex_Sferical_Bounds;
    BoundPoints Vertex_Cubical_Bounds;
    bool punto_valido = false;
    platform::Bounds Spherical_Bounds;
    float Maximun_Bound_Side = 0;
    glm::vec3 centro_de_esfera{0.0f};
    float radio_de_esfera = 0;

    AdBC& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
    // Makes the next decision a full one.
    void Reset();
    // Decides, then has the material record choose its shader. Without owner or renderer it
    // does nothing.
    void actualizar_backculling();

  private:
    void recompute();
    void testPlane();
    void testSphere();
    void applyCountRule(int removed);
};

} // namespace KES::ASIGNADORES_lib
