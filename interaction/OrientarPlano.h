#pragma once
// The plane cut placement (on "BG"): turns the line drawn from the central menu's centre to the
// pointer into a plane through the menu's structure point, containing the line and the viewing
// direction, held by the cut plane on "PLANO1".
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <glm/glm.hpp>

#include <cstdint>

class PosicionDelPlano;
class AccionActual;
namespace KES {
class BackCulling;
}

class OrientarPlano : public platform::Component {
  public:
    glm::vec3 origenSP{0.0f}; // screen pixels, origin bottom left; z is 0
    uint32_t MyLayerMask = 0; // authored
    PosicionDelPlano* PosicionDelPlano_Script = nullptr;
    KES::BackCulling* BackCulling_Script = nullptr;
    AccionActual* AccionActual_Script = nullptr;

    void onCreate() override;
    // While a plane is being oriented: the plane follows the pointer.
    void update() override;

    // Starts an orientation (step 1) or finishes it (step 2).
    void Cortar();
    // Slides the cuts along the plane's normal.
    void Desplazar(float delta);
    void actualizar_tras_el_click();

  private:
    void FindPeers();
    void Finish();
    void Start();
    void Orient();
    // Records an undo state at its end when `record`.
    platform::Routine AfterCut(bool record);
    // The finishing release's line had no length: the drawn plane is not pushed.
    bool degenerate_ = false;
};
