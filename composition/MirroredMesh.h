#pragma once
// The mirrored copy of a mesh, for structures shown on the other side of the body.
#include "platform/gfx/Mesh.h"

#include <memory>

namespace KES::MESHES_lib {

class MirroredMesh {
  public:
    // A full copy with x negated, normals negated, each triangle (a, b, c) as (b, a, c), then
    // normals and bounds computed again. Tangents and uv stay as copied.
    static std::shared_ptr<platform::Mesh> Build(const platform::Mesh& mesh);
};

} // namespace KES::MESHES_lib
