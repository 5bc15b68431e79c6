#pragma once
// The mesh colliders of one scene and the ray casts against them. Adding, moving, enabling or
// destroying colliders only marks what the last placing saw as stale: the first cast after a
// change places the colliders again (their world boxes, cheap). A mesh's search structure is
// built at the first cast whose ray enters the box of a collider holding it, once for all its
// colliders, and from then on its colliders' triangles are in their layer's flat world-space
// search scene (built off the main thread), where they stay while they do not move.
// Main thread only.
#include "platform/gfx/Ray.h"
#include "platform/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

class MeshCollider;
class Scene;

class PhysicsWorld {
  public:
    // The world kept with the scene.
    static PhysicsWorld& of(Scene& scene);
    static PhysicsWorld& current();

    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // The nearest front face within `maxDistance` of the ray's origin on a collider whose
    // object's layer is in `layerMask` (bit n for layer n). Any direction length will do; the
    // distance is in world units. nullopt when nothing is hit, and for a zero or non-finite
    // direction or origin, a distance that is not above 0 (or NaN), or a mask of 0.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, uint32_t layerMask);

    // While one is alive, casts trust the placing checked at the first of them, which spares each
    // cast a look at every collider: for a run of casts between which nothing in the scene
    // changes (the walks of one pick).
    class SteadyCasts {
      public:
        explicit SteadyCasts(PhysicsWorld& world);
        ~SteadyCasts();
        SteadyCasts(const SteadyCasts&) = delete;
        SteadyCasts& operator=(const SteadyCasts&) = delete;

      private:
        PhysicsWorld& world_;
    };

    // Takes every built mesh's colliders into the flat scenes now, waiting for it; the world does
    // that on its own, off the main thread, as casts go on.
    void settle();

    // Colliders that joined and have not been destroyed (taking part or not).
    int colliderCount() const;
    // How many times the colliders have been placed, and how many mesh structures built, so far.
    int buildCount() const;
    int meshBuildCount() const;
    // Mesh structures held now (each mesh a cast has reached, while some collider holds it).
    int builtShapeCount() const;

  private:
    friend class MeshCollider;
    void add(MeshCollider& collider);
    void remove(const MeshCollider& collider);

    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform
