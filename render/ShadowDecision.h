#pragma once
// Whether one object casts and receives shadows: near enough to the camera, big enough on
// screen, and allowed by its structure record.
#include <glm/glm.hpp>

namespace KES {
class ObjDat;
}

namespace KES::ASIGNADORES_lib {

class AdSC {
  public:
    ObjDat* Root_ObjDat = nullptr;
    bool shadowculling_activo = false;
    bool IsNearEnought = true;
    glm::vec3 centro_estructura{0.0f};
    glm::vec3 camera_position{0.0f};
    float camera_view = 0;
    glm::vec3 cameraTarget_position{0.0f};
    float distancia_mas_cercana = 0;
    float Dist_Estruct_Camara = 0;
    float Dist_CamTarg_Camara = 0;
    float dist_Camtarg_and_CamView_to_CAMARA = 0;

    AdSC& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
    // Sets the renderer's cast and receive flags; nothing without a renderer.
    void actualizar_shadowculling();
};

} // namespace KES::ASIGNADORES_lib
