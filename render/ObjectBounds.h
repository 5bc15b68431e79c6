#pragma once
// Cheap proxies of one object's mesh and the tests built on them: two sets of 14 bound points
// and a sample of up to 100 vertices, the nearest points to the camera, the size on screen, the
// test whether the object is on screen, and the occlusion test.
#include "interaction/HitPoint.h"
#include "platform/gfx/Bounds.h"
#include "platform/gfx/Ray.h"
#include "render/BackCullingDecision.h"

#include <glm/glm.hpp>

#include <array>
#include <string>

namespace platform {
class Camera;
}

namespace KES {
class ObjDat;
}

namespace KES::ASIGNADORES_lib {

class AdVSB {
  public:
    ObjDat* Root_ObjDat = nullptr;
    bool LOAD_COMPLETED = false;
    std::string mesh_ID;
    BoundPoints Vertex_Sferical_Bounds;
    BoundPoints Vertex_Cubical_Bounds;
    // Sampled mesh vertices, in scene coordinates.
    BoundPoints Vertex_Morphological_Bounds;
    bool listo_para_calcular_bounds = false;
    bool listo_para_calcular_P_mas_cercano = false;
    glm::vec3 punto_mas_cercano{0.0f};
    glm::vec3 punto_mas_cercano_cubical{0.0f};
    bool IsInFrustrum = false;
    bool IsHidden = false;
    glm::vec3 IsHidden_LastCameraPos{0.0f};
    float IsHidden_LastCameraZoom = 1;
    bool IsBigEnoughtForVisibility = true;
    bool IsBigEnoughtFor2PassShader = true;
    float Maximun_Bound_Side = 0;
    glm::vec3 Bounds_Center{0.0f};
    platform::Bounds Spherical_Bounds;
    float K_multipler_of_bounds = 1.5f;
    bool WasInsideToolsSphere = false;
    glm::vec3 prepunto{0.0f};
    glm::vec3 vertex{0.0f};
    bool preHidden = false;
    int preHidden_Random = 0;
    platform::Ray preHidden_Ray;
    std::array<int, 20> preHidden_LastVertex{};
    HITTING_lib::HitPointPtr preHidden_HIT;

    // Heavier than this many vertices, an object small on screen is not drawn.
    static constexpr int kLightMeshVertices = 2000;
    static constexpr int kMaxSamples = 100;

    AdVSB& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
    // The three point sets from the renderer's scene box and the mesh; nothing for a mesh
    // without vertices.
    void Calcular_Vertex_Spherical_Bounds();
    // The spherical and box points nearest to the camera; ties keep the earlier point.
    void Calcular_Punto_mas_cercano();
    // Size on screen against the orthographic view: drawable, and big enough for shadows.
    void Calcular_IsBig();
    // Lists the object in or out of view when that changed. `frustrum` is x, y, width, height
    // in the camera's pixels (origin bottom left).
    void Check_If_IsInFrustrum(const glm::vec4& frustrum, const platform::Camera* camera);
    // Some sampled vertex projects into [x, x + width) x [y, y + height); depth is ignored.
    bool CheckIfMorfovertexAreInFrustrum(const glm::vec4& frustrum, const platform::Camera* camera) const;
    // Whether picks from the camera through mesh vertices all miss the object.
    void Calcular_IsHidden();

  private:
    bool hitsSelf(const glm::vec3& scenePoint, const platform::Camera& camera);
};

} // namespace KES::ASIGNADORES_lib
