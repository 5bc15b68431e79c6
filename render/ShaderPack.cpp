#include "render/ShaderPack.h"

#include "platform/base/Log.h"

#include <string>

namespace KES::GV_packs {
namespace {
// A missing program would leave every material that picks it without a shader: say which.
SHADERs::ShaderRef found(const char* name) {
    auto shader = platform::Shader::find(name);
    if (!shader) platform::Log::error(std::string("Shader pack: no shader named \"") + name + "\"");
    return shader;
}
} // namespace

SHADERs::SHADERs()
    : shader_1PASS(found("SUPERSHADER 1PASS LowFresnelQuality")),
      shader_1PASS_Plano(found("SUPERSHADER 1PASS Plano")),
      shader_1PASS_Esferico(found("SUPERSHADER 1PASS Esferico")),
      shader_1PASS_CullBack(found("SUPERSHADER 1PASS LowFresnelQuality_CullBack")),
      shader_SUPERSHADER(found("SUPERSHADER")), shader_SUPERSHADER_CullBack(found("SUPERSHADER_CullBack")),
      shader_FragTrans(found("SurfTRANS")), shader_MS_Fragment_CullBack(found("MS/MS_Fragment_Cullback")),
      shader_MS_Fragment_CortePlano(found("MS/MS_Fragment_CortePlano")),
      shader_MS_Fragment_CorteEsferico(found("MS/MS_Fragment_CorteEsferico")),
      shader_MS_Surf_CullBack(found("MS/MS_Surf_Cullback")),
      shader_MS_Surf_CortePlano(found("MS/MS_Surf_CortePlano")),
      shader_MS_Surf_CorteEsferico(found("MS/MS_Surf_CorteEsferico")),
      shader_MS_Surf_Trans_CullBack(found("MS/MS_Surf_Trans_Cullback")),
      shader_MS_Surf_Trans_CortePlano(found("MS/MS_Surf_Trans_CortePlano")),
      shader_MS_Surf_Trans_CorteEsferico(found("MS/MS_Surf_Trans_CorteEsferico")),
      shader_Custom_FlatTXT(found("Custom/FlatTXT")) {}

} // namespace KES::GV_packs
