#pragma once
// An axis-aligned box given by its centre and size, as the renderers and meshes report it.
#include <glm/glm.hpp>

namespace platform {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    glm::vec3 min() const { return center - size * 0.5f; }
    glm::vec3 max() const { return center + size * 0.5f; }
    glm::vec3 extents() const { return size * 0.5f; }

    static Bounds fromMinMax(const glm::vec3& lo, const glm::vec3& hi);
    // Grows the box to hold the point.
    void encapsulate(const glm::vec3& point);
    bool contains(const glm::vec3& point) const;
    // The box around this one after the transform (all eight corners).
    Bounds transformed(const glm::mat4& m) const;
};

} // namespace platform
