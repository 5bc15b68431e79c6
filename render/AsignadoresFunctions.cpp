#include "render/AsignadoresFunctions.h"

#include <algorithm>
#include <cmath>

namespace KES::AsignadoresFunctions {

namespace {
constexpr float kFloor = 0.35f;
}

float CalcularAtenuacion(float MinimaDistancia, const glm::vec3& PointX, const glm::vec3& CameraPosition,
                         float CalibreNiebla, float /*CalibreNiebla2*/) {
    const float distance = glm::distance(CameraPosition, PointX);
    // The formula divides by the calibre: a zero or negative one would give NaN or a rising curve.
    if (!(CalibreNiebla > 0)) return distance <= MinimaDistancia ? 1.0f : kFloor;
    const float near = std::max(CalibreNiebla * 1.2f + MinimaDistancia - distance, 0.0f);
    const float a = std::min(std::max(near / CalibreNiebla, kFloor), 1.0f);
    return std::isfinite(a) ? a : kFloor;
}

} // namespace KES::AsignadoresFunctions
