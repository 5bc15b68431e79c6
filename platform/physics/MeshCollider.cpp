/*
 * Ties a mesh collider to its scene's physics world from creation to destruction, and works out
 * whether it takes part and which box it fills.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/gfx/MeshFilter.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

namespace platform {

void MeshCollider::onCreate() {
    // A mesh already set wins. With no filter either, the collider still joins, without a mesh.
    if (!mesh)
        if (auto filter = sceneObject().getComponent<MeshFilter>()) mesh = filter->mesh;
    PhysicsWorld::of(sceneObject().scene()).add(*this);
}

void MeshCollider::onDestroy() {
    PhysicsWorld::of(sceneObject().scene()).remove(*this);
}

bool MeshCollider::takesPart() const {
    const SceneObject& object = sceneObject();
    return enabled && created() && !destroyRequested() && !object.destroyRequested() &&
           object.activeInHierarchy();
}

Bounds MeshCollider::bounds() const {
    if (!mesh || !takesPart()) return {};
    return mesh->bounds().transformed(sceneObject().localToWorld());
}

} // namespace platform
