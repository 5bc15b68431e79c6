#pragma once
// The plane cut placement (on "BG"): what the pointer and keys ask of it so far, the screen point
// where the guide line started and the request to cut along the line drawn.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

class OrientarPlano : public platform::Component {
  public:
    glm::vec3 origenSP{0.0f}; // screen pixels, origin bottom left
    int Cortes = 0;           // cuts asked for

    void Cortar();
};
