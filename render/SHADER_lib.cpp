/*
 * Copies the attenuation and camera values of the current stage into shader globals; they are read
 * at the moment of the call, so a later change needs another call.
 */
#include "render/SHADER_lib.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "platform/gfx/ShaderGlobals.h"

namespace KES::SHADER_lib {

void SetShaderGlobalProperties() {
    const auto& stage = Pack::STAGEs().main;
    platform::ShaderGlobals::setFloat(kLerpedCalibre, stage.ATENUACION.Calibre);
    platform::ShaderGlobals::setFloat(kCalibre2, stage.ATENUACION.Calibre2);
    platform::ShaderGlobals::setFloat(kMinimaDistancia, stage.CAMARA.distance);
    platform::ShaderGlobals::setColor(kAtenuacionColor, stage.CAMARA.fogColor);
}

} // namespace KES::SHADER_lib
