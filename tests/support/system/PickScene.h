#pragma once
// A small scene to pick in: closed meshes (boxes, UV spheres) that are structures (a renderer,
// a mesh collider on "BODY_ESTRUCTURES", a keeper, an information component and an ObjDat in
// the in-play list) and an orthographic main camera of known size looking along +z at a known
// target. Works on the current scene and the global packs; the caller makes both fresh.
#include "core/ObjDat.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Mesh.h"
#include "render/HistologyNames.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace atlas::test {

class PickScene {
  public:
    // Pixels of the screen (each side), half the view height and where the camera looks.
    static constexpr int kScreen = 200;
    static constexpr float kOrthoSize = 5.0f;
    static constexpr float kCameraDistance = 20.0f;
    static inline const glm::vec3 kTarget{0.0f, 0.0f, 0.0f};
    static constexpr int kLayer = 9;

    // Names the pick layer, sets the screen size (without a GL context), adds the camera and
    // starts the scene, so that colliders join the physics world as they are added.
    // The screen is kScreen pixels each side unless given.
    PickScene() : PickScene(kScreen, kScreen) {}
    PickScene(int width, int height);

    platform::Camera& camera() const { return *camera_; }
    // World units per screen pixel.
    static float unitsPerPixel() { return 2.0f * kOrthoSize / static_cast<float>(kScreen); }
    // The screen pixel (origin bottom left) over a world point.
    glm::vec2 screenOf(const glm::vec3& world) const;

    // A structure of this mesh, placed and scaled, drawn with `material` (or a plain one).
    std::shared_ptr<KES::ObjDat>
    addStructure(const std::string& name, std::shared_ptr<platform::Mesh> mesh, glm::vec3 position,
                 float scale = 1.0f,
                 KES::HISTOLOGYS_lib::HISTOLOGY tissue = KES::HISTOLOGYS_lib::HISTOLOGY::UNDEFINED,
                 std::shared_ptr<platform::Material> material = nullptr);
    std::shared_ptr<KES::ObjDat> addSphere(const std::string& name, glm::vec3 centre, float radius);
    std::shared_ptr<KES::ObjDat> addBox(const std::string& name, glm::vec3 centre, float side);

    // A closed unit-radius sphere of `stacks` rings and 2 x `stacks` slices, facing out.
    static std::shared_ptr<platform::Mesh> uvSphere(int stacks = 24);

    // Turns a plane cut (a, b, c, d) or a sphere cut on, as the cut tools leave them.
    static void cutByPlane(KES::ObjDat& od, glm::vec4 plane);
    static void cutBySphere(KES::ObjDat& od, glm::vec3 centre, float radius);

  private:
    platform::Camera* camera_ = nullptr;
};

} // namespace atlas::test
