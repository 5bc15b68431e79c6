#pragma once
// The steps of the colour computation of a structure's faces, apart so that their pass counts
// can be seen.
#include <glm/glm.hpp>

namespace KES::ASIGNADORES_lib {

inline constexpr int kMaxApproachPasses = 50;

// c + (o - c) * t on all four channels.
glm::vec4 MoveToward(const glm::vec4& c, const glm::vec4& o, float t);
// Red, green and blue blended with the overlay o (alpha kept): c <= 0.5 gives 2 c o, above it
// 1 - (1 - 2 (c - 0.5)) (1 - o).
glm::vec4 OverlayBlend(const glm::vec4& c, const glm::vec4& o);
// Moves the front colour toward o until their hues are within 0.0005; returns the passes run.
int ApproachFront(glm::vec4& front, const glm::vec4& o);
// Moves the back colour toward o until hue and lightness are both within 0.15; returns the passes.
int ApproachBack(glm::vec4& back, const glm::vec4& o);

} // namespace KES::ASIGNADORES_lib
