#pragma once
// The shaders every material takes its shader from, each found by name when the pack is built.
#include "platform/gfx/Shader.h"

#include <memory>

namespace KES::GV_packs {

struct SHADERs {
    using ShaderRef = std::shared_ptr<const platform::Shader>;

    SHADERs();

    bool ShaderNotSupported = false;
    bool CuttingNotSupported = false;

    ShaderRef shader_1PASS;
    ShaderRef shader_1PASS_Plano;
    ShaderRef shader_1PASS_Esferico;
    ShaderRef shader_1PASS_CullBack;
    ShaderRef shader_SUPERSHADER;
    ShaderRef shader_SUPERSHADER_CullBack;
    ShaderRef shader_FragTrans;
    ShaderRef shader_MS_Fragment_CullBack;
    ShaderRef shader_MS_Fragment_CortePlano;
    ShaderRef shader_MS_Fragment_CorteEsferico;
    ShaderRef shader_MS_Surf_CullBack;
    ShaderRef shader_MS_Surf_CortePlano;
    ShaderRef shader_MS_Surf_CorteEsferico;
    ShaderRef shader_MS_Surf_Trans_CullBack;
    ShaderRef shader_MS_Surf_Trans_CortePlano;
    ShaderRef shader_MS_Surf_Trans_CorteEsferico;
    ShaderRef shader_Custom_FlatTXT;
};

// The shader of that name; nullptr, logged as an error naming it, when there is none.
SHADERs::ShaderRef FindPackShader(const char* name);

} // namespace KES::GV_packs
