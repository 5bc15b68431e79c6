#pragma once
// A collider made of a mesh's triangles, for ray casts: not convex and never a trigger. It
// shares its mesh (as a rule the render mesh), so a hit's triangle index numbers that mesh's
// triangles. It takes part in the casts of its scene's physics world from its creation (when
// the scene starts, or at once when added to a started scene) while it is enabled and its
// object active, until either is destroyed. Moving the object or a parent, changing the
// object's layer, swapping the mesh or editing it (then markChanged) shows in the next cast.
#include "platform/gfx/Bounds.h"
#include "platform/gfx/Mesh.h"
#include "platform/scene/Component.h"

#include <memory>

namespace platform {

class MeshCollider : public Component {
  public:
    std::shared_ptr<Mesh> mesh;

    // Joins the physics world; takes the mesh of the object's MeshFilter when none is set.
    void onCreate() override;
    void onDestroy() override;

    // The box around the mesh's bounds under the object's world transform; the zero box when
    // there is no mesh, or the collider is disabled, destroyed or on an inactive object.
    Bounds bounds() const;
    // Enabled, created, on an active object, and neither destroyed.
    bool takesPart() const;
};

} // namespace platform
