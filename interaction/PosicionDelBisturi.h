#pragma once
// The cut sphere on "BISTURI1": its centre and radius, and the push of that sphere, or of a
// change of radius, to the sphere cuts of the structures in play. It acts on request like the
// cut plane: the next update pass after it was switched on does the work and switches it off.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

class PosicionDelBisturi : public platform::Component {
  public:
    glm::vec3 E1{0.0f};
    float Er = 1.1f;
    bool actualizar_bisturi_en_los_objetos = false;
    bool solo_desplazar = false;
    float movimiento = 0;

    void update() override;
    // The push to the selected structures in play, or to all of them when none is selected.
    void actualizar_objetos();
};
