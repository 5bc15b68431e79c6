#pragma once
// A half line: origin and unit direction.
#include <glm/glm.hpp>

namespace platform {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 getPoint(float distance) const { return origin + direction * distance; }
};

} // namespace platform
