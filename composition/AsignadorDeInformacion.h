#pragma once
// The component beside each structure's ObjDat keeper that holds the structure's cut and
// selection settings until its record arrives, then builds its renderer and material and asks
// for its mesh and textures.
#include "composition/AtlasEstructure.h"
#include "core/MultiTASK.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace KES {
class ObjDat;
}

class AsignadorDeInformacion final : public platform::Component {
  public:
    std::shared_ptr<KES::ESTRUCTURES_lib::ATLAS_Estructure> informacion;
    std::string RegidorDelBisturi_NAME;
    bool BisturiActivo = false;
    glm::vec3 E1{0.0f};
    float Er = 0;
    float EsfericoOFFSET = 0;
    std::string RegidorDelPlano_NAME;
    bool PlanoActivo = false;
    glm::vec4 FormulaDelPlano_SinOFFSET{0.0f};
    float PlanoOFFSET = 0;
    bool Positividad = false;
    glm::vec4 OverlayColor{0.5f, 0.5f, 0.5f, 1.0f};
    bool Selected = false;
    std::shared_ptr<KES::ObjDat> ObjDat;

    // The builder; the receiver runs it on its own component. It holds the record weakly: when
    // the object goes away while it waits, it ends.
    static platform::Routine Cargar_Funciones_Basicas(std::weak_ptr<AsignadorDeInformacion> self,
                                                      std::shared_ptr<KES::TASK_lib::MultiTASK> MT);
};
