#pragma once
// A histology: the material preset of one tissue. Objects of that tissue copy its values. The
// preset travels as a small XML document (written and read here) under the id
// "HIST#" + tissue name + "#" + number.
#include "core/AtlasObject.h"
#include "platform/base/Result.h"
#include "platform/gfx/Texture.h"
#include "render/HistologyNames.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace KES {
class ObjDat;
}

namespace KES::HISTOLOGYS_lib {

class ATLAS_Histology : public ATLAS_OBJECT {
  public:
    using TextureRef = std::shared_ptr<platform::Texture>;

    ATLAS_Histology() = default;
    explicit ATLAS_Histology(const std::string& id) { SetID(id); }

    bool EnUso = false;
    bool IsInScene = false;
    std::string name;
    HISTOLOGY Tejido = HISTOLOGY::UNDEFINED;
    // "FragTRANS" asks for the transparent shader family.
    std::string _Shader = "SUPERSHADER";
    glm::vec4 _Superficie_NORMAL{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 _Trasero_NORMAL{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 _Trasero_ColorTAC{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 _Trasero_TAC{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 _Color{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 _Trasero{0.5f, 0.5f, 0.5f, 1.0f};
    std::string Default_MainTex_NAME;
    TextureRef Default_MainTex;
    glm::vec2 Default_MainTex_uv{1.0f};
    std::string Default_BumpMap_NAME;
    TextureRef Default_BumpMap;
    glm::vec2 Default_BumpMap_uv{1.0f};
    std::string Default_AlphaTxT_NAME;
    TextureRef Default_AlphaTxT;
    glm::vec2 Default_AlphaTxT_uv{1.0f};
    bool Default_BumpMap_FROM_MINATEXTURE = false;
    float Default_BumpMap_FROM_MINATEXTURE_Fuerza = 1;
    float _Specular = 0;
    float _Gloss = 0;
    std::string _MatCap2_NAME;
    TextureRef MatCap2;
    glm::vec4 _MatCapColor{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 _MatCapOverlayColor{0.5f, 0.5f, 0.5f, 1.0f};
    float _Potencia_reflections = 0;
    float _Brillo = 0;
    float _Contraste = 1;
    float _Fresnel_Negro = 0;
    glm::vec4 _Fresnel_Color{0.0f, 0.0f, 0.0f, 1.0f};
    float _Saturacion = 1;
    float _Alpha = 0;

    // Writes the preset document into `doc`.
    void CrearDocDeHistologia();
    // Reads `Str` into this record (the parsed document goes to `doc`). On failure the reason
    // names the element; the fields read before it keep their new values.
    platform::Result<ATLAS_Histology*> Deserializar_HISTOLOGY_Str();
    // Gives this preset to every object of its tissue before the first empty entry.
    void APLICAR_HISTOLOGIA_A_TODOS(const std::vector<std::shared_ptr<ObjDat>>& objects) const;
};

} // namespace KES::HISTOLOGYS_lib
