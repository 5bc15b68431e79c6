#pragma once
// The material of one scene object: tissue, face colours per view mode, textures, lighting
// values, opacity mode, selection, overlay colour and flash state. It chooses the object's
// shader and pushes its values to the object's own material as named properties.
#include "annotation/ColorShape.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/Routine.h"
#include "render/HistologyNames.h"
#include "render/RenderPacks.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Component;
}

namespace KES {
class ObjDat;
}

namespace KES::HISTOLOGYS_lib {
class ATLAS_Histology;
}

namespace KES::ASIGNADORES_lib {

// Grey means no colour: an overlay of exactly this colour tints nothing.
inline constexpr glm::vec4 kNeutralGrey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 kSelectionCyan{0.0f, 1.0f, 1.0f, 1.0f};

// Equal when the squared channel differences sum below 1e-10.
bool SameColor(const glm::vec4& a, const glm::vec4& b);

class AdH {
  public:
    enum class FlashPart : int32_t { both = 0, forward = 1, backward = 2 };
    using ShaderRef = std::shared_ptr<const platform::Shader>;
    using TextureRef = std::shared_ptr<platform::Texture>;

    AdH() = default;
    AdH(const AdH&) = delete;
    AdH& operator=(const AdH&) = delete;

    ObjDat* Root_ObjDat = nullptr;
    HISTOLOGYS_lib::HISTOLOGY Tejido = HISTOLOGYS_lib::HISTOLOGY::UNDEFINED;
    std::string _Shader = "SUPERSHADER";
    bool transparent = false;
    ShaderRef CurrentShader;
    ViewMODE _ViewMODE = ViewMODE::NORMAL;
    glm::vec4 _Superficie_NORMAL = kNeutralGrey;
    glm::vec4 _Trasero_NORMAL = kNeutralGrey;
    glm::vec4 _Trasero_ColorTAC = kNeutralGrey;
    glm::vec4 _Trasero_TAC = kNeutralGrey;
    glm::vec4 _Color = kNeutralGrey;
    glm::vec4 _Trasero = kNeutralGrey;
    TextureRef Default_MainTex;
    glm::vec2 Default_MainTex_uv{0.0f};
    TextureRef Default_BumpMap;
    glm::vec2 Default_BumpMap_uv{0.0f};
    TextureRef _OverlayTex;
    glm::vec2 _OverlayTex_uv{0.0f};
    TextureRef _AlphaTxT;
    glm::vec2 _AlphaTxT_uv{0.0f};
    float _Specular = 0;
    float _Gloss = 0;
    TextureRef MatCap2;
    glm::vec4 _MatCapOverlayColor{0.0f};
    glm::vec4 _MatCapColor{0.0f};
    float _Potencia_reflections = 0;
    float _Fresnel_Negro = 0;
    glm::vec4 _Fresnel_Color{0.0f};
    float _Brillo = 1;
    float _Contraste = 1;
    float _Saturacion = 1;
    float _Alpha = 0;
    bool _selected = false;
    glm::vec4 _OverlayColor = kNeutralGrey;
    float _FlashBlack = 1;
    HISTOLOGYS_lib::OpacityMode _OpacityMode = HISTOLOGYS_lib::OpacityMode::pordefecto;
    std::string MainTxt_2nd_ID;
    std::string BumpMap_2nd_ID;
    std::string AlphaTxt_2nd_ID;
    std::vector<std::shared_ptr<LABELS_lib::ColorShape>> colorshapes; // in painting order
    bool flashing = false;
    glm::vec4 FlashingColor = kBlack;
    glm::vec4 FlashingColor_back = kBlack;

    AdH& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }

    // Shader choice and the plain pushes.
    void ACTIVAR_SCRIPT();
    void Aplicar_Histologia(const HISTOLOGYS_lib::ATLAS_Histology& h);
    void Select_Best_Shader();
    void Set_Shader(const ShaderRef& shader);
    void Set_OpacityMode(HISTOLOGYS_lib::OpacityMode mode);
    void Refresh_ViewMode();
    void Refresh_MainTxt();
    void Refresh_BumpMap();
    void Refresh_AlphaTxt();
    void Refresh_OverlayTxt();
    void Refresh_GlossSpecular();
    void Refresh_MatCap();
    void Refresh_Brillo();
    void Refresh_Contraste();
    void Refresh_Fresnel();
    void Refresh_Saturacion();
    void Refresh_Alpha();
    void RefreshSelect();
    // The cut values are pushed by the cut records.
    void Refresh_CortePlano() {}
    void Refresh_CorteEsferico() {}
    void Compute_MaterialHash();

    // Colours from view mode, overlay, selection and flash.
    void Refresh_SelectionColor();
    void Select();
    void Deselect();
    void ToogleSelect();
    void Set_OverlayColor(const glm::vec4& color);
    glm::vec4 Get_OverlayColor() const { return _OverlayColor; }
    bool IsColored() const { return !SameColor(_OverlayColor, kNeutralGrey); }

    // A short brightening (or, inverse, darkening) run by the host's routines.
    void Flash(platform::Component& host, FlashPart part);
    void FlashInverse(platform::Component& host, FlashPart part);

  private:
    platform::Routine Flash_Cor(bool inverse, FlashPart part);
    void startFlash(platform::Component& host, bool inverse, FlashPart part);

    // Expires with the record, so that a flash outliving its object ends quietly.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace KES::ASIGNADORES_lib
