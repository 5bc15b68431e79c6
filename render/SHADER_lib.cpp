#include "render/SHADER_lib.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"

namespace KES::SHADER_lib {

ShaderGlobals& Globals() {
    static ShaderGlobals globals;
    return globals;
}

void SetShaderGlobalProperties() {
    const auto& stage = Pack::STAGEs().main;
    auto& g = Globals();
    g.MinimaDistancia = stage.ATENUACION.MinimaDistancia;
    g.Calibre = stage.ATENUACION.Calibre;
    g.Calibre2 = stage.ATENUACION.Calibre2;
    g.WorldSpaceCameraPos = stage.CAMARA.WorldSpaceCameraPos;
    ++g.refreshes;
}

} // namespace KES::SHADER_lib
