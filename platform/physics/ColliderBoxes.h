#pragma once
// The world boxes of the placed colliders, and the walk that finds the boxes a ray enters: a
// cast searches only the meshes of those, nearest entry first, so a mesh no ray reaches is
// never built. The boxes are kept one coordinate to an array, so that the walk over a few
// hundred of them runs several boxes to an instruction.
#include "platform/gfx/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace platform {

class ColliderBoxes {
  public:
    struct Entered {
        float distance; // where the ray enters the box; 0 from inside
        uint32_t index; // the box's place in the order of add()
    };

    void clear();
    // A slightly widened copy of `box` (rounding must not lose a hit on its faces), for a
    // collider on the layer of `layerBit`. A box that is not finite stands for all space.
    void add(const Bounds& box, uint32_t layerBit);
    std::size_t size() const { return layerBits_.size(); }

    // The boxes on the layers of `mask` that the ray (unit `direction`) enters within
    // `maxDistance` of its origin, nearest entry first, into `out` (emptied first).
    void entered(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t mask,
                 std::vector<Entered>& out) const;

  private:
    std::vector<float> lo_[3], hi_[3];
    std::vector<uint32_t> layerBits_;
    mutable std::vector<float> enter_; // per box, the walk's scratch
};

} // namespace platform
