/*
 * Builds quaternions from degree angles; in a product the rightmost factor turns first, so the y
 * turn comes last.
 */
#include "platform/gfx/Euler.h"

namespace platform {

glm::quat angleAxisDegrees(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

glm::quat eulerDegrees(const glm::vec3& degrees) {
    return angleAxisDegrees(degrees.y, {0, 1, 0}) * angleAxisDegrees(degrees.x, {1, 0, 0}) *
           angleAxisDegrees(degrees.z, {0, 0, 1});
}

} // namespace platform
