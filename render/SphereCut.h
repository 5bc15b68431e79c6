#pragma once
// The sphere cut of one scene object: centre and effective radius pushed to the object's
// material, and the scene's count of sphere-cut objects.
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

class AdE {
  public:
    ObjDat* Root_ObjDat = nullptr;
    std::string RegidorDelBisturi_NAME;
    platform::Ref<platform::SceneObject> RegidorDelBisturi;
    bool BisturiActivo = false;
    glm::vec3 E1{0.0f};
    float Er = 0;
    // Growth of the radius in tenths.
    float OFFSET = 0;
    glm::vec4 E_Compuesto{0.0f};
    std::weak_ptr<platform::Material> MAT;

    AdE& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
    bool Get_BisturiActivo() const { return BisturiActivo; }
    // Keeps n_cortadoesferico of the scene's in-play list; pushes nothing.
    void Set_BisturiActivo(bool val);
    void ACTIVAR_SCRIPT();
    void DesactivarCorte();
};

} // namespace KES::ASIGNADORES_lib
