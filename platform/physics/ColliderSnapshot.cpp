/*
 * Records what a build depends on in one collider and later compares that record with the collider
 * as it stands. take() fills the fields and stillHolds() checks the same ones, so a field added to
 * one belongs in the other too. The recorded pointers are compared but not followed, so the mesh
 * or a parent may have been freed since.
 */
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
    // Without a mesh the revision and sizes keep their zeros, and stillHolds() skips them.
    if (const Mesh* mesh = collider.mesh.get()) {
        s.mesh_ = mesh;
        s.revision_ = mesh->revision();
        s.vertexCount_ = mesh->positions.size();
        s.indexCount_ = mesh->indices.size();
    }
    s.enabled_ = collider.enabled;
    s.gone_ = isGone(collider);
    s.layer_ = collider.sceneObject().layer;
    const SceneObject& object = collider.sceneObject();
    s.object_ = {&object, object.transform, object.active};
    for (const SceneObject* o = object.parent(); o; o = o->parent())
        s.parents_.push_back({o, o->transform, o->active});
    return s;
}

bool ColliderSnapshot::stillHolds(const MeshCollider& collider) const {
    const Mesh* mesh = collider.mesh.get();
    if (mesh != mesh_) return false;
    // The same mesh object can be edited in place, so the pointer alone proves nothing.
    if (mesh && (mesh->revision() != revision_ || mesh->positions.size() != vertexCount_ ||
                 mesh->indices.size() != indexCount_))
        return false;
    if (collider.enabled != enabled_ || isGone(collider) != gone_) return false;
    if (collider.sceneObject().layer != layer_) return false;
    const auto same = [](const Link& link, const SceneObject* o) {
        return link.object == o && link.active == o->active && samePlacement(link.transform, o->transform);
    };
    if (!same(object_, &collider.sceneObject())) return false;
    std::size_t i = 0;
    // Both chains must end together: with two parents recorded and one left, the loop ends at i =
    // 1 and 1 == 2 fails; a third parent fails inside the loop at i = 2.
    for (const SceneObject* o = collider.sceneObject().parent(); o; o = o->parent(), ++i)
        if (i == parents_.size() || !same(parents_[i], o)) return false;
    return i == parents_.size();
}

} // namespace platform
