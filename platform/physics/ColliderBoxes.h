#pragma once
// The world boxes of the placed colliders, and the walk that finds the boxes a ray enters: a
// cast searches only the meshes of those, nearest entry first, so a mesh no ray reaches is
// never built. The boxes are kept in groups of neighbours, each with the box around its
// members: the walk looks inside the groups the ray enters only, and keeps each coordinate in
// an array of its own, so that it runs several boxes to an instruction.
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
    // Groups the boxes added since clear(); entered() sees only the boxes of the last group().
    void group();
    std::size_t size() const { return added_.size(); }

    // The boxes on the layers of `mask` that the ray (unit `direction`) enters within
    // `maxDistance` of its origin, nearest entry first, into `out` (emptied first).
    void entered(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t mask,
                 std::vector<Entered>& out) const;

    // Boxes of one array, one coordinate to an array.
    struct Boxes {
        std::vector<float> lo[3], hi[3];
        std::vector<uint32_t> layerBits;

        void clear();
        void push(const glm::vec3& lo, const glm::vec3& hi, uint32_t layerBits);
    };

  private:
    struct Box {
        glm::vec3 lo, hi;
        uint32_t layerBit;
    };
    std::vector<Box> added_;
    Boxes boxes_;                // grouped: group g holds the slots g * kGroup onwards
    std::vector<uint32_t> slot_; // per slot, the box's place in the order of add()
    Boxes groups_;
    mutable std::vector<float> groupEnter_, boxEnter_; // the walk's scratch
};

} // namespace platform
