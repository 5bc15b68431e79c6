#include "platform/gfx/Mesh.h"

#include "platform/gfx/GpuMesh.h"

#include <cmath>

namespace platform {

Mesh::Mesh(const Mesh& other)
    : positions(other.positions), normals(other.normals), tangents(other.tangents), uv(other.uv),
      indices(other.indices) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    positions = other.positions;
    normals = other.normals;
    tangents = other.tangents;
    uv = other.uv;
    indices = other.indices;
    markChanged();
    return *this;
}

Mesh::~Mesh() = default;

void Mesh::recalculateNormals() {
    // In double: the products of finite float coordinates near the float limit overflow a float,
    // never a double.
    std::vector<glm::dvec3> sum(positions.size(), glm::dvec3(0.0));
    const std::size_t n = positions.size();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        // The cross product's length is twice the area: larger triangles weigh more.
        const glm::dvec3 pa(positions[a]);
        const glm::dvec3 face = glm::cross(glm::dvec3(positions[b]) - pa, glm::dvec3(positions[c]) - pa);
        sum[a] += face;
        sum[b] += face;
        sum[c] += face;
    }
    normals.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double len = glm::length(sum[i]);
        const glm::vec3 normal(sum[i] / len);
        const bool usable = std::isfinite(len) && len > 0.0 && std::isfinite(normal.x) &&
                            std::isfinite(normal.y) && std::isfinite(normal.z);
        normals[i] = usable ? normal : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    markChanged();
}

void Mesh::recalculateBounds() {
    markChanged();
    bounds();
}

const Bounds& Mesh::bounds() const {
    if (boundsRevision_ == revision_ && boundsCount_ == positions.size()) return bounds_;
    if (positions.empty()) {
        bounds_ = Bounds{};
    } else {
        glm::vec3 lo = positions[0], hi = positions[0];
        for (const glm::vec3& p : positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        bounds_ = Bounds::fromMinMax(lo, hi);
    }
    boundsRevision_ = revision_;
    boundsCount_ = positions.size();
    return bounds_;
}

bool Mesh::indicesValid() const {
    if (indices.size() % 3 != 0) return false;
    const std::size_t n = positions.size();
    for (uint32_t i : indices)
        if (i >= n) return false;
    return true;
}

} // namespace platform
