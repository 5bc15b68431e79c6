#pragma once
// A mesh: positions, normals, tangents, one uv channel and 32-bit triangle indices, kept on the
// CPU; the GPU copy is made when it is first drawn.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace platform {

class Mesh {
public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> tangents;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> indices;

    int vertexCount() const { return static_cast<int>(positions.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

} // namespace platform
