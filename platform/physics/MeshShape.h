#pragma once
// The search structure over one mesh's triangles, built from a copy of its positions and
// indices (later edits of the mesh do not reach it); colliders that share the mesh share it,
// each placed by its own transform.
#include "platform/gfx/Mesh.h"

#include <embree3/rtcore.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class MeshShape {
  public:
    // nullptr, with an error log naming `owner`, for a mesh whose indices are not whole
    // triangles of its vertices, or when the device fails. A mesh of no triangles gives a shape
    // that nothing hits.
    static std::unique_ptr<MeshShape> build(const Mesh& mesh, const std::string& owner);
    MeshShape(const MeshShape&) = delete;
    MeshShape& operator=(const MeshShape&) = delete;
    ~MeshShape();

    bool empty() const { return triangleCount_ == 0; }
    RTCScene scene() const { return scene_; }
    // A number no other shape built in this run has.
    uint64_t serial() const { return serial_; }
    std::size_t triangleCount() const { return triangleCount_; }
    std::size_t vertexCount() const { return vertexCount_; }
    // The copies the structure was built from (nullptr for an empty shape).
    const glm::vec3* positions() const;
    const uint32_t* indices() const;
    // The uv at barycentric (u, v) of triangle `triangle`; (0, 0) without a uv per vertex.
    glm::vec2 textureCoord(unsigned triangle, float u, float v) const;

  private:
    MeshShape() = default;

    std::size_t triangleCount_ = 0;
    std::size_t vertexCount_ = 0;
    uint64_t serial_ = 0;
    std::vector<uint32_t> indices_;
    std::vector<glm::vec2> uv_;
    RTCScene scene_ = nullptr;
};

} // namespace platform
