#pragma once
// What a ray cast met first.
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

namespace platform {

class MeshCollider;
class SceneObject;

struct RaycastHit {
    glm::vec3 point{0.0f};
    // The unit normal of the triangle's front side, in the world.
    glm::vec3 normal{0.0f};
    // Along the ray from its origin, in world units.
    float distance = 0.0f;
    // The triangle's place in the collider mesh's index list (indices 3t, 3t+1, 3t+2).
    int triangleIndex = -1;
    // Weights of the triangle's three corners at the point.
    glm::vec3 barycentric{0.0f};
    // The mesh's uv at the point; (0, 0) for a mesh without one uv per vertex.
    glm::vec2 textureCoord{0.0f};
    Ref<MeshCollider> collider;
    Ref<SceneObject> object;
};

} // namespace platform
