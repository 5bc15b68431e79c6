#include "platform/gfx/Mesh.h"

#include "platform/gfx/GpuMesh.h"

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
    std::vector<glm::vec3> sum(positions.size(), glm::vec3(0.0f));
    const std::size_t n = positions.size();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        // The cross product's length is twice the area: larger triangles weigh more.
        const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        sum[a] += face;
        sum[b] += face;
        sum[c] += face;
    }
    normals.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float len = glm::length(sum[i]);
        normals[i] = len > 0.0f ? sum[i] / len : glm::vec3(0.0f, 1.0f, 0.0f);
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
