#pragma once
// The cut plane on "PLANO1": the plane the tools placed (a point, two vectors in it and its
// normal), its rounded equation, and the push of that equation, or of a slide along the normal,
// to the plane cuts of the structures in play. It acts on request: a caller sets the request
// fields and switches it on; the next update pass does the work and switches it off.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

class PosicionDelPlano : public platform::Component {
  public:
    glm::vec3 Origin{0.0f};
    glm::vec3 Vright{0.0f};
    glm::vec3 Vforward{0.0f};
    glm::vec3 Vup{0.0f};
    // a*x + b*y + c*z + d = 0, each coefficient rounded to 4 decimals.
    glm::vec4 FormulaDelPlano_SinOFFSET{0.0f, -1.0f, 0.0f, -1000.0f};
    bool Positividad = false; // authored
    bool activo = true;
    // The request: push the plane (or only slide the cuts by `movimiento`).
    bool actualizar_plano_en_los_objetos = false;
    bool solo_desplazar = false;
    float movimiento = 0;
    bool CAMERATARGET_Follower = false; // authored

    void update() override;

    // The equation through `P` spanned by V1 and V2 (normal V1 x V2, not normalised), rounded;
    // also stored in FormulaDelPlano_SinOFFSET.
    glm::vec4 HallarFomulad_SUB(const glm::vec3& P, const glm::vec3& V1, const glm::vec3& V2);
    void Hallar_Formula_del_plano();
    // The push to the selected structures in play, or to all of them when none is selected.
    void actualizar_objetos();
    static glm::vec3 Hallar_P_a_Distancia_concreta(const glm::vec3& point, const glm::vec3& direction,
                                                   float distance);

    // The translucent square drawn through Origin facing Vup while a plane is oriented.
    void ShowGuide(bool show);
    void PlaceGuide(float size);
};
