/*
 * Resolves the pack's shader references by name, once, while the pack is constructed. A failed
 * lookup is logged and leaves that reference null, so construction carries on and one run reports
 * every missing name. Code that copies these references has to expect null.
 */
#include "render/ShaderPack.h"

#include "platform/base/Log.h"

#include <string>

namespace KES::GV_packs {
// A missing program would leave every material that picks it without a shader: say which.
SHADERs::ShaderRef FindPackShader(const char* name) {
    auto shader = platform::Shader::find(name);
    if (!shader) platform::Log::error(std::string("Shader pack: no shader named \"") + name + "\"");
    return shader;
}

// Members are initialised in the order the header declares them, so the list here should keep that
// order. The strings are lookup keys and need not resemble the member: shader_FragTrans is found
// as "SurfTRANS". The two NotSupported flags keep their default of false.
SHADERs::SHADERs()
    : shader_1PASS(FindPackShader("SUPERSHADER 1PASS LowFresnelQuality")),
      shader_1PASS_Plano(FindPackShader("SUPERSHADER 1PASS Plano")),
      shader_1PASS_Esferico(FindPackShader("SUPERSHADER 1PASS Esferico")),
      shader_1PASS_CullBack(FindPackShader("SUPERSHADER 1PASS LowFresnelQuality_CullBack")),
      shader_SUPERSHADER(FindPackShader("SUPERSHADER")),
      shader_SUPERSHADER_CullBack(FindPackShader("SUPERSHADER_CullBack")),
      shader_FragTrans(FindPackShader("SurfTRANS")),
      shader_MS_Fragment_CullBack(FindPackShader("MS/MS_Fragment_Cullback")),
      shader_MS_Fragment_CortePlano(FindPackShader("MS/MS_Fragment_CortePlano")),
      shader_MS_Fragment_CorteEsferico(FindPackShader("MS/MS_Fragment_CorteEsferico")),
      shader_MS_Surf_CullBack(FindPackShader("MS/MS_Surf_Cullback")),
      shader_MS_Surf_CortePlano(FindPackShader("MS/MS_Surf_CortePlano")),
      shader_MS_Surf_CorteEsferico(FindPackShader("MS/MS_Surf_CorteEsferico")),
      shader_MS_Surf_Trans_CullBack(FindPackShader("MS/MS_Surf_Trans_Cullback")),
      shader_MS_Surf_Trans_CortePlano(FindPackShader("MS/MS_Surf_Trans_CortePlano")),
      shader_MS_Surf_Trans_CorteEsferico(FindPackShader("MS/MS_Surf_Trans_CorteEsferico")),
      shader_Custom_FlatTXT(FindPackShader("Custom/FlatTXT")) {}

} // namespace KES::GV_packs
