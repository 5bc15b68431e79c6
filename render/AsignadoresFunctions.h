#pragma once
// Helpers of the render-state records that other subsystems call as well.
#include <glm/glm.hpp>

namespace KES::AsignadoresFunctions {

// How strongly a point is drawn by its distance from the camera, in [0.35, 1]: 1 up to
// MinimaDistancia + 0.2 * CalibreNiebla, then falling linearly to 0.35. A calibre of 0 or less
// gives 1 up to MinimaDistancia and 0.35 beyond. CalibreNiebla2 takes no part.
float CalcularAtenuacion(float MinimaDistancia, const glm::vec3& PointX, const glm::vec3& CameraPosition,
                         float CalibreNiebla, float CalibreNiebla2);

} // namespace KES::AsignadoresFunctions
