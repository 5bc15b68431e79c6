#pragma once
// The sphere cut placement (on "BG"): picks the sphere's centre on a structure, finishes the
// placement and changes the radius, through the cut sphere on "BISTURI1".
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <glm/glm.hpp>

class PosicionDelBisturi;
class AccionActual;
class MouseOrbit;
namespace KES {
class BackCulling;
}

class OrientarBisturi : public platform::Component {
  public:
    glm::vec3 E1SP{0.0f}; // the pointer (pixels) at the last Rajar
    PosicionDelBisturi* PosicionDelBisturi_Script = nullptr;
    KES::BackCulling* BackCulling_Script = nullptr;
    AccionActual* AccionActual_Script = nullptr;
    MouseOrbit* MouseOrbit_Script = nullptr;

    void onCreate() override;

    // The centre: the structure point under the pointer, each coordinate to 2 decimals.
    void Rajar();
    void FinalizarEsferico();
    void actualizar_tras_el_click();
    // Grows (or shrinks) the radius of the cuts.
    void Desplazar(float delta);
    // Each coordinate to 2 decimals, halves to even.
    static glm::vec3 RoundedCentre(const glm::vec3& hit);

  private:
    void FindPeers();
    platform::Routine AfterCut();
};
