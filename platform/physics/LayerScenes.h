#pragma once
// The top level of the cast search: one scene per layer holding an instance of each placed
// collider whose mesh structure is built, placed by the collider's world transform and sharing
// the mesh's structure with every other collider of that mesh. A cast searches the scenes of
// the layers in its mask only, so colliders on other layers are never visited.
#include "platform/physics/MeshShape.h"

#include <embree3/rtcore.h>
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

class LayerScenes {
  public:
    LayerScenes() = default;
    LayerScenes(const LayerScenes&) = delete;
    LayerScenes& operator=(const LayerScenes&) = delete;
    ~LayerScenes();

    // Drops every instance.
    void clear();
    // An instance of `shape` on `layer` (0..31) for the collider placed at `placed`; seen by
    // the casts after the next commit().
    void add(int layer, const MeshShape& shape, const glm::mat4& localToWorld, uint32_t placed);
    // Rebuilds the scenes that gained instances since the last commit.
    void commit();

    struct Hit {
        uint32_t placed; // as given to add()
        unsigned triangle;
        float distance, u, v;
        glm::vec3 normal; // in the mesh's own space
    };
    // The nearest front face nearer than `tfar` along the unit `direction`, on the layers of
    // `mask`; false when there is none.
    bool intersect(const glm::vec3& origin, const glm::vec3& direction, float tfar, uint32_t mask,
                   Hit& hit) const;

  private:
    struct Layer {
        RTCScene scene = nullptr;
        std::vector<uint32_t> placed; // per instance, in the order of their geometry ids
        bool uncommitted = false;
    };
    std::array<Layer, 32> layers_;
    uint32_t filled_ = 0; // bit n: layer n has a committed instance
};

} // namespace platform
