/*
 * Builds the quality presets from small tables indexed by level, plus a few switches that depend
 * on the level. The shader references come from the pack given by the caller, so that pack has to
 * be built first. Create_Qualitys stores the presets so that position equals level, and ClampLevel
 * brings a number into that range.
 */
#include "render/QualityPresets.h"

#include "render/RenderPacks.h"

namespace KES::GV_packs {

namespace {

// The level indexes the tables without a check, so it must be 0 to 3.
VIEWMODE::ATLAS_Quality Preset(const SHADERs& s, int level) {
    VIEWMODE::ATLAS_Quality q;
    static constexpr const char* kNames[4] = {"Horrible", "Bajo consumo", "Aceptable", "Oh que preciosidad!"};
    static constexpr int kLod[4] = {150, 200, 300, 400};
    static constexpr int kObjects[4] = {0, 0, 100, 1000};
    static constexpr int kVertices[4] = {0, 0, 500000, 3000000};
    static constexpr int kOrtho[4] = {0, 0, 10, 20};
    static constexpr float kVsb[4] = {0, 1, 2, 10};
    static constexpr float kBig[4] = {1, 1, 2, 10};
    static constexpr float kFade[4] = {0.05f, 0.1f, 0.2f, 0.4f};
    const auto i = static_cast<std::size_t>(level);
    const bool rich = level >= 2;
    q.name = kNames[i];
    q.maximumLOD = kLod[i];
    q.imageEffects = rich;
    q.imageEffects_vignetting = rich;
    q.imageEffects_antialiased = rich;
    q.imageEffects_ssao = false;
    q.lights = rich;
    // Lights come on from level 2, but the shadow type stays None until level 3.
    q.shadows_type = level == 3 ? platform::LightShadows::Hard : platform::LightShadows::None;
    q.shadows_objectMAX = kObjects[i];
    q.shadows_vertexMAX = kVertices[i];
    q.shadows_trianglesMAX = kVertices[i];
    q.shadows_orthoMAX = kOrtho[i];
    const bool cheap = level == 0;
    // Level 0 has a separate one-pass shader for each kind of cut; from level 1 the plain, plane
    // and sphere cases share one shader.
    q.shader = cheap ? s.shader_1PASS : s.shader_SUPERSHADER;
    q.shader_CortePlano = cheap ? s.shader_1PASS_Plano : s.shader_SUPERSHADER;
    q.shader_CorteEsferico = cheap ? s.shader_1PASS_Esferico : s.shader_SUPERSHADER;
    q.shader_CullBack = cheap ? s.shader_1PASS_CullBack : s.shader_SUPERSHADER_CullBack;
    q.shader_Trans_CortePlano = s.shader_MS_Surf_Trans_CortePlano;
    q.shader_Trans_CorteEsferico = s.shader_MS_Surf_Trans_CorteEsferico;
    q.shader_Trans_CullBack = s.shader_MS_Surf_Trans_CullBack;
    q.shader_transparent = s.shader_FragTrans;
    q.minimum_VSB_size = kVsb[i];
    q.minimum_IsBigEnough_size = kBig[i];
    q.optimize = level != 3;
    q.IsHiddenTries = 20;
    q.IsHiddenFadeTime = kFade[i];
    return q;
}

} // namespace

void QUALITYs::Create_Qualitys(const SHADERs& shaders) {
    // Emptied first so that a repeated call keeps position equal to level.
    ATLAS_Qualities.clear();
    for (int level = 0; level < kPresets; ++level)
        ATLAS_Qualities.push_back(Preset(shaders, level));
}

int QUALITYs::ClampLevel(int level) {
    // -1 becomes 0 and 7 becomes 3.
    return level < 0 ? 0 : (level >= kPresets ? kPresets - 1 : level);
}

} // namespace KES::GV_packs
