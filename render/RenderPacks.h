#pragma once
// What the global packs hold of the rendering subsystem: the quality and shader packs, the view
// modes and the image-effect blend parameters.
#include "platform/gfx/Color.h"
#include "render/QualityPresets.h"
#include "render/ShaderPack.h"

#include <memory>
#include <vector>

namespace platform {
class Material;
}

namespace KES {

// -1 is isolation: only the isolated objects are shown.
enum class ViewMODE { ISOLATION = -1, NORMAL = 0, COLORTAC = 1, TAC = 2 };

namespace IEFFECTS_lib {
enum class BlendEffect {
    SSAO = 0,
    SSAO_blured = 1,
    Sharp = 2,
    Blur = 3,
    FakeShadow = 4,
    CuttingEnhance = 5,
    Antialiasing = 6,
    Vignetting = 7,
    EnhanceBorders = 8
};
// One image-effect blend. Kept for the capture tools; no effect is drawn.
struct IeBlenderParams {
    bool active = false;
    BlendEffect IeBlendEffect = BlendEffect::SSAO;
    float IntensityBlend = 0;
    GV_packs::SHADERs::ShaderRef ShaderBlender;
    platform::Color SpecialColor{0.0f};
    std::shared_ptr<platform::Material> Rmat;
};
} // namespace IEFFECTS_lib

namespace GV_packs {

struct QUALITYs {
    static constexpr int kPresets = 4;
    static constexpr int kDefaultLevel = 2;

    float FPS = 25;
    float FPS_Alert_Inertia = 0;
    bool AutoAdjust = true;
    std::vector<VIEWMODE::ATLAS_Quality> ATLAS_Qualities;
    int Current_AQ_int = kDefaultLevel;
    // A copy of the preset in force; a plain record (culling on) until the presets are built.
    VIEWMODE::ATLAS_Quality Current_AQ;

    // The four presets, lowest first.
    void Create_Qualitys(const SHADERs& shaders);
    static int ClampLevel(int level);
};

} // namespace GV_packs
} // namespace KES
