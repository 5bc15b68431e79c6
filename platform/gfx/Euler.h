#pragma once
// Orientations from angles in degrees, applied about z, then x, then y (roll, pitch, yaw), as
// the cameras and objects of a left-handed world are turned.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

glm::quat eulerDegrees(const glm::vec3& degrees);
// A turn of `degrees` about `axis` (any length but zero).
glm::quat angleAxisDegrees(float degrees, const glm::vec3& axis);

} // namespace platform
