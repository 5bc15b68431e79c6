#pragma once
// A mesh: positions, normals, tangents, one uv channel and 32-bit triangle indices, kept on the
// CPU; the GPU copy is made when it is first drawn. After editing the fields of a mesh that has
// been drawn or measured, call markChanged() so that the GPU copy and the bounds follow.
#include "platform/gfx/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class GpuMesh;

class Mesh {
  public:
    Mesh() = default;
    // Copies the data only; the copy gets its own GPU buffers when drawn.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&&) noexcept = default;
    Mesh& operator=(Mesh&&) noexcept = default;
    ~Mesh();

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> tangents;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> indices;

    int vertexCount() const { return static_cast<int>(positions.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    // Per-vertex normals: the area-weighted sum of the adjacent triangles' normals, normalised;
    // a vertex of no (or only degenerate) triangles, or whose sum is not finite (a non-finite
    // coordinate), gets (0, 1, 0). Indices out of range are skipped.
    void recalculateNormals();
    // Refreshes the box around the positions (the zero box when there are none).
    void recalculateBounds();
    // The box around the positions, measured again after markChanged() or a size change.
    const Bounds& bounds() const;
    // Every index below vertexCount() and a whole number of triangles. Kept until markChanged()
    // or a change of the index or vertex arrays, so that the upload and the collider's search
    // structure read the indices once between them.
    bool indicesValid() const;

    void markChanged() { ++revision_; }
    uint64_t revision() const { return revision_; }

  private:
    friend class GpuMesh;
    uint64_t revision_ = 1;
    mutable Bounds bounds_;
    mutable uint64_t boundsRevision_ = 0;
    mutable std::size_t boundsCount_ = 0;
    struct IndexCheck {
        uint64_t revision = 0;
        const uint32_t* indices = nullptr;
        std::size_t indexCount = 0;
        std::size_t vertexCount = 0;
        bool valid = false;
    };
    mutable IndexCheck indexCheck_;
    mutable std::shared_ptr<GpuMesh> gpu_;
};

} // namespace platform
