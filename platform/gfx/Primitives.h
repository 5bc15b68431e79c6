#pragma once
// Built-in meshes.
#include "platform/gfx/Mesh.h"

#include <memory>

namespace platform {

class Primitives {
  public:
    // 10 x 10 units in the x-z plane facing +y, 11 x 11 vertices, uv 0..1 over it.
    static std::shared_ptr<Mesh> plane();
    // A unit cube centred on the origin, 24 vertices so that each face has its own normals and uv.
    static std::shared_ptr<Mesh> cube();
};

} // namespace platform
