#pragma once
// The component that holds the mesh a renderer of the same object draws.
#include "platform/gfx/Mesh.h"
#include "platform/scene/Component.h"

#include <memory>

namespace platform {

class MeshFilter final : public Component {
  public:
    std::shared_ptr<Mesh> mesh;
};

} // namespace platform
