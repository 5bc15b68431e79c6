#pragma once
// Small scenes for the ray-cast tests: unit cubes and a strip of four triangles on named layers.
#include "platform/gfx/Mesh.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/SceneObject.h"
#include "support/platform/FreshPlatform.h"

#include <memory>
#include <string>

namespace atlas::test {

// Two unit squares side by side in the x-y plane (x 0..2, y 0..1) facing -z, each of two
// triangles: 0 and 2 the lower-left halves, 1 and 3 the upper-right ones; uv = (x / 2, y).
std::shared_ptr<platform::Mesh> triangleStrip();

// A started scene whose layers 9 and 10 are "BODY" and "OTHER".
class PhysicsScene : public FreshPlatform {
  protected:
    void SetUp() override;

    // An object at `position` on `layer` with a collider sharing `mesh` (the unit cube when null).
    std::shared_ptr<platform::SceneObject> addCollider(const std::string& name, glm::vec3 position,
                                                       const std::string& layer = "BODY",
                                                       std::shared_ptr<platform::Mesh> mesh = nullptr);
    // The name of the object hit along +z from `from` (at most 100 units), "" for none.
    std::string hitAlongZ(glm::vec3 from, const std::string& layer = "BODY");
};

} // namespace atlas::test
