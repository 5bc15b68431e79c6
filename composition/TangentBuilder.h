#pragma once
// Per-vertex tangents from positions, normals, uv and triangles: the uv directions summed over
// the adjacent triangles, made perpendicular to the normal, with the handedness in w.
#include "platform/gfx/Mesh.h"

namespace KES::MESHES_lib {

class TangentBuilder {
  public:
    // Sets mesh.tangents (w negated when `mirrored`); normals stay as they are. False with a log
    // error, the mesh unchanged, when normals or uv do not match the vertex count. Triangles
    // with an index out of range, or whose uv have no area, add nothing.
    static bool Build(platform::Mesh& mesh, bool mirrored);
};

} // namespace KES::MESHES_lib
