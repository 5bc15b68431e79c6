/*
 * Holds plain click and timing state for one object, with no logic beyond tying the record to its
 * owner.
 */
#pragma once
// A per-object record of clicks, kept for the pointer tools; nothing reads it yet.
#include <glm/glm.hpp>

namespace KES {
class ObjDat;
}

namespace KES::ASIGNADORES_lib {

class AdRC {
  public:
    // Null until Initialize; a plain pointer, so the record does not keep its owner alive.
    ObjDat* Root_ObjDat = nullptr;
    glm::vec3 CameraTarget{0.0f};
    float doubleClickStart = 0;
    float this_click = 0;
    float last_click = 0;
    float diference = 0;
    bool se_ha_hecho_otro_doubleclick = false;
    bool permitir_doubleclick = false;
    glm::vec3 punto_mas_cercano{0.0f};
    float comienzo_mousedown = 0;
    float tiempo_mousedown = 0;
    float tiempo_mouseup = 0;
    bool coloreando = false;
    float tiempo_esperado = 0;
    bool recien_cortado_o_rajado = false;
    bool doubleClicking = false;
    bool permitir_MouseUp = true;

    // Returns the record itself so that the call can be chained.
    AdRC& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
};

} // namespace KES::ASIGNADORES_lib
