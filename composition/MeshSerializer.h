#pragma once
// The binary mesh format: a 15-byte header, then positions (16-bit, with float bounds),
// normals and tangents (8-bit), uv (16-bit, with float bounds) and 16-bit triangle indices.
// At most 64000 vertices and 64000 triangles.
#include "composition/MeshReadStream.h"
#include "composition/MeshWriteStream.h"

#include "platform/base/Result.h"
#include "platform/gfx/Mesh.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace KES::MESHES_lib {

class MeshSerializer {
  public:
    static constexpr int kMaxVertices = 64000;
    static constexpr int kMaxTriangles = 64000;
    // The largest a valid binary mesh can be (every vertex block present, the most triangles).
    static constexpr std::size_t kMaxBytes =
        15 + 40 + 17 * std::size_t{kMaxVertices} + 6 * std::size_t{kMaxTriangles};

    using Decoded = platform::Result<std::shared_ptr<platform::Mesh>>;

    // The mesh, or a failure with a log error: a refused header, an index not below the vertex
    // count, non-finite bounds, or data that ends early. A set force flag reads that block as
    // absent whatever its flag says.
    static Decoded Decode(std::span<const uint8_t> bytes, bool ForceIgnoreTangents, bool ForceIgnoreUV);
    // As Decode: the mesh, or nullptr.
    static std::shared_ptr<platform::Mesh> ReadMesh(std::span<const uint8_t> bytes);
    static std::shared_ptr<platform::Mesh> ReadMesh(std::span<const uint8_t> bytes, bool ForceIgnoreTangents,
                                                    bool ForceIgnoreUV);
    static std::shared_ptr<platform::Mesh> ReadMesh_RetryWithoutTangents(std::span<const uint8_t> bytes);
    static std::shared_ptr<platform::Mesh> ReadMesh_RetryWithoutUV(std::span<const uint8_t> bytes,
                                                                   bool ForceIgnoreTangents);

    // The bytes, or nullopt with a log error for no mesh or a mesh the format cannot hold (too
    // many vertices or triangles, an index out of range, a channel of another length than the
    // positions). Tangents are written only when asked for and present.
    static std::optional<std::vector<uint8_t>> WriteMesh(const platform::Mesh* mesh, bool saveTangents);

    // Block readers and writers; a reader leaves the stream failed when the data ends early.
    static void ReadVector3Array16bit(std::vector<glm::vec3>& arr, MeshReadStream& stream);
    static void WriteVector3Array16bit(const std::vector<glm::vec3>& arr, MeshWriteStream& stream);
    static void ReadVector3ArrayBytes(std::vector<glm::vec3>& arr, MeshReadStream& stream);
    static void WriteVector3ArrayBytes(const std::vector<glm::vec3>& arr, MeshWriteStream& stream);
    static void ReadVector4ArrayBytes(std::vector<glm::vec4>& arr, MeshReadStream& stream);
    static void WriteVector4ArrayBytes(const std::vector<glm::vec4>& arr, MeshWriteStream& stream);
    static void ReadVector2Array16bit(std::vector<glm::vec2>& arr, MeshReadStream& stream);
    static void WriteVector2Array16bit(const std::vector<glm::vec2>& arr, MeshWriteStream& stream);
};

} // namespace KES::MESHES_lib
