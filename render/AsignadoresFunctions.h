#pragma once
// Helpers of the render-state records that other subsystems call as well.
#include <glm/glm.hpp>

namespace KES::AsignadoresFunctions {

// How strongly a point is drawn by its distance from the camera: 1 near the camera, falling to
// 0.35 beyond Calibre * 1.2 + MinimaDistancia. Calibre2 takes no part.
float CalcularAtenuacion(float MinimaDistancia, const glm::vec3& point, const glm::vec3& cameraPosition,
                         float Calibre, float Calibre2);

} // namespace KES::AsignadoresFunctions
