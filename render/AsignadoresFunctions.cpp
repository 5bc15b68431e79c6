#include "render/AsignadoresFunctions.h"

#include <algorithm>

namespace KES::AsignadoresFunctions {

float CalcularAtenuacion(float MinimaDistancia, const glm::vec3& point, const glm::vec3& cameraPosition,
                         float Calibre, float /*Calibre2*/) {
    const float near =
        std::max(Calibre * 1.2f + MinimaDistancia - glm::distance(cameraPosition, point), 0.0f);
    return std::min(std::max(near / Calibre, 0.35f), 1.0f);
}

} // namespace KES::AsignadoresFunctions
