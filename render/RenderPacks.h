#pragma once
// What the global packs need of the rendering subsystem at this stage: the quality and shader
// packs, the view modes and the image-effect blend parameters.
#include "render/ShaderPack.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace KES {

enum class ViewMODE { ISOLATION = -1, NORMAL = 0, COLORTAC = 1, TAC = 2 };

namespace IEFFECTS_lib {
struct IeBlenderParams {
    std::string effect;
    float intensity = 0;
    std::string shader;
    glm::vec4 color{0.0f};
};
} // namespace IEFFECTS_lib

namespace GV_packs {

struct QUALITYs {
    bool AutoAdjust = true;
    int FPS = 25;
    int Current_AQ_int = 2;
};

} // namespace GV_packs
} // namespace KES
