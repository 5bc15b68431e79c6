#pragma once
// The search structures of the meshes a world's colliders hold: one per mesh however many
// colliders share it, built at the first cast that can reach the mesh (most meshes of a
// composition are never reached until the user picks), kept while some collider holds the
// mesh, a disabled one too, so that enabling it again costs nothing.
#include "platform/physics/MeshShape.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

class ShapeCache {
  public:
    struct Slot {
        std::weak_ptr<Mesh> source;
        uint64_t revision = 0;
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
        bool built = false;
        std::unique_ptr<MeshShape> shape; // nullptr when not built or the mesh could not be
        bool held = false;
    };

    // Starts a new placing of the colliders: no slot is held until hold() is called for it.
    void beginPlacing();
    // The slot of `mesh`; a structure built before the mesh last changed is dropped. The slot
    // stays where it is until the next endPlacing().
    Slot& hold(const std::shared_ptr<Mesh>& mesh);
    // Releases the structures of the meshes that no collider held since beginPlacing().
    void endPlacing();

    // The structure of `slot`'s mesh, built now if it was not; nullptr for a mesh that cannot
    // be built (its error is logged once, at the first try).
    const MeshShape* shape(Slot& slot, const Mesh& mesh, const std::string& owner);

    // Structures built so far, and those held now.
    int buildCount() const { return builds_; }
    int builtCount() const;

  private:
    std::unordered_map<const Mesh*, Slot> slots_;
    int builds_ = 0;
};

} // namespace platform
