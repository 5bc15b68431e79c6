#pragma once
// The plane cut of one scene object: the effective plane pushed to the object's material, the
// guide point, and the scene's count of plane-cut objects.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace platform {
class Material;
}

namespace KES {
class ObjDat;
}

namespace KES::ASIGNADORES_lib {

// The plane of an uncut object: it keeps every point with y < 1000.
inline constexpr glm::vec4 kUncutPlane{0.0f, -1.0f, 0.0f, 1000.0f};

class AdP {
  public:
    bool enabled = false;
    ObjDat* Root_ObjDat = nullptr;
    std::string RegidorDelPlano_NAME;
    platform::Ref<platform::Component> RegidorDelPlano_Script;
    platform::Ref<platform::SceneObject> RegidorDelPlano;
    bool PlanoActivo = false;
    bool Positividad = false;
    glm::vec4 FormulaDelPlano = kUncutPlane;
    glm::vec4 FormulaDelPlano_SinOFFSET = kUncutPlane;
    float OFFSET = 0;
    std::weak_ptr<platform::Material> MAT;
    glm::vec3 Vperpendicular{0.0f};
    glm::vec4 puntoguia{0.0f};

    AdP& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
    bool Get_PlanoActivo() const { return PlanoActivo; }
    // Keeps n_cortadoplano of the scene's in-play list; pushes nothing.
    void Set_PlanoActivo(bool val);
    void ACTIVAR_SCRIPT(bool actualizar_PlanoActivo, bool actualizar_FormulaDelPlano);
    void Actualizar_Plano(bool actualizar_PlanoActivo, bool actualizar_FormulaDelPlano);
    void Setear_PlanoActivo();
    void Setear_FormulaDelPlano();
    void Calcular_FormulaDelPlano();
    // Each component to 5 decimals, halves to even in single precision; a d of 0 becomes 0.01.
    glm::vec4 CorregirFormulaDelPlano();
    void Actualizar_Vperpendicular_y_PuntoGuia();
    // Kept though no path pushes the side: it travels in d and in the guide point's w.
    void Setear_Positividad();
    void DesactivarCorte();

  private:
    std::shared_ptr<platform::Material> material();
    void PushPlanoActivo(platform::Material& m) const;
    void PushFormula(platform::Material& m) const;
    // The last rounded normal and unit normal, with the values they were made from.
    glm::vec3 roundedFrom_{0.0f}, rounded_{0.0f};
    glm::vec3 perpendicularFrom_{0.0f}, perpendicular_{0.0f};
    bool perpendicularKnown_ = false;
};

} // namespace KES::ASIGNADORES_lib
