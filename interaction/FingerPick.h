#pragma once
// The pick under a fingertip: a small pattern of rays around the touched point, samples of one
// structure voting for each other, a higher focus level preferred, and three passes each
// re-centred on the last result with a finer pattern. Every sample is a multi-hit pick.
#include "interaction/HitPoint.h"

#include <glm/glm.hpp>

#include <string_view>

namespace KES::HITTING_lib {

// At the pointer's current screen position.
HitPointPtr buscar_HitPointOverFinger(std::string_view Layer_Mask_name, bool SearchSecondPoint);
// Three passes at ScreenPos (pixels, origin bottom left); an empty pass ends them with the
// empty hit.
HitPointPtr buscar_HitPointOverFinger(std::string_view Layer_Mask_name, bool SearchSecondPoint,
                                      glm::vec2 ScreenPos);
// One pass with the ring step MaxRadius * 0.0625 / RadiusK pixels.
HitPointPtr buscar_HitPointOverFinger_SUB(std::string_view Layer_Mask_name, bool SearchSecondPoint,
                                          glm::vec2 ScreenPos, int MaxRadius, float RadiusK);

} // namespace KES::HITTING_lib
