#include "platform/physics/ColliderSnapshot.h"

#include "platform/physics/MeshCollider.h"
#include "platform/scene/SceneObject.h"

#include <cstring>

namespace platform {
namespace {
bool isGone(const MeshCollider& collider) {
    return collider.destroyRequested() || collider.sceneObject().destroyRequested();
}

// Placements compare bit for bit: a NaN that stays put is no change.
bool samePlacement(const Transform& a, const Transform& b) {
    static_assert(sizeof(Transform) == 10 * sizeof(float), "Transform is ten floats without padding");
    return std::memcmp(&a, &b, sizeof(Transform)) == 0;
}
} // namespace

ColliderSnapshot ColliderSnapshot::take(const MeshCollider& collider) {
    ColliderSnapshot s;
    if (const Mesh* mesh = collider.mesh.get()) {
        s.mesh_ = mesh;
        s.revision_ = mesh->revision();
        s.vertexCount_ = mesh->positions.size();
        s.indexCount_ = mesh->indices.size();
    }
    s.enabled_ = collider.enabled;
    s.gone_ = isGone(collider);
    s.layer_ = collider.sceneObject().layer;
    for (const SceneObject* o = &collider.sceneObject(); o; o = o->parent())
        s.chain_.push_back({o, o->transform, o->active});
    return s;
}

bool ColliderSnapshot::stillHolds(const MeshCollider& collider) const {
    const Mesh* mesh = collider.mesh.get();
    if (mesh != mesh_) return false;
    if (mesh && (mesh->revision() != revision_ || mesh->positions.size() != vertexCount_ ||
                 mesh->indices.size() != indexCount_))
        return false;
    if (collider.enabled != enabled_ || isGone(collider) != gone_) return false;
    if (collider.sceneObject().layer != layer_) return false;
    std::size_t i = 0;
    for (const SceneObject* o = &collider.sceneObject(); o; o = o->parent(), ++i) {
        if (i == chain_.size()) return false;
        const Link& link = chain_[i];
        if (link.object != o || link.active != o->active || !samePlacement(link.transform, o->transform))
            return false;
    }
    return i == chain_.size();
}

} // namespace platform
