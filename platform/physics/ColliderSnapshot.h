#pragma once
// What a build saw of one collider: its mesh (object, revision, sizes), its flags, its object's
// layer, and the placement and active flag of its object and every parent. Any difference from
// the collider as it is now means the build is stale.
#include "platform/scene/Transform.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Mesh;
class MeshCollider;
class SceneObject;

class ColliderSnapshot {
  public:
    static ColliderSnapshot take(const MeshCollider& collider);
    bool stillHolds(const MeshCollider& collider) const;

  private:
    struct Link {
        const SceneObject* object;
        Transform transform;
        bool active;
    };

    const Mesh* mesh_ = nullptr;
    uint64_t revision_ = 0;
    std::size_t vertexCount_ = 0;
    std::size_t indexCount_ = 0;
    bool enabled_ = false;
    bool gone_ = false;
    int layer_ = 0;
    Link object_{};             // kept in place: most objects have no parent, and each pick checks all
    std::vector<Link> parents_; // the object's parent, then its parent, and so on
};

} // namespace platform
