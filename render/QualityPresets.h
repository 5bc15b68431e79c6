#pragma once
// One quality preset: shader level of detail, image effects, lights, shadow limits, shaders and
// the culling thresholds.
#include "platform/gfx/Light.h"
#include "render/ShaderPack.h"

#include <string>

namespace KES::VIEWMODE {

struct ATLAS_Quality {
    using ShaderRef = GV_packs::SHADERs::ShaderRef;

    std::string name;
    int maximumLOD = 0;
    // Kept for the settings panel; the image effects themselves draw nothing.
    bool imageEffects = false;
    bool imageEffects_vignetting = false;
    bool imageEffects_antialiased = false;
    bool imageEffects_ssao = false;
    bool lights = false;
    platform::LightShadows shadows_type = platform::LightShadows::None;
    int shadows_objectMAX = 0;
    int shadows_vertexMAX = 0;
    int shadows_trianglesMAX = 0;
    int shadows_orthoMAX = 0;
    ShaderRef shader;
    ShaderRef shader_CortePlano;
    ShaderRef shader_CorteEsferico;
    ShaderRef shader_CullBack;
    ShaderRef shader_Trans_CortePlano;
    ShaderRef shader_Trans_CorteEsferico;
    ShaderRef shader_Trans_CullBack;
    ShaderRef shader_transparent;
    float minimum_VSB_size = 0;
    float minimum_IsBigEnough_size = 0;
    // Off: the culling results hide nothing and every object casts and receives shadows.
    bool optimize = true;
    int IsHiddenTries = 0;
    float IsHiddenFadeTime = 0.1f;
};

} // namespace KES::VIEWMODE
