#pragma once
// What one camera draws: the drawable renderers on its layers, opaque ones first, then the
// transparent ones from the farthest to the nearest.
#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace platform {

class Camera;
class Material;
class Mesh;
class Renderer;
class Shader;

struct DrawItem {
    Renderer* renderer = nullptr;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    const Shader* shader = nullptr;
    glm::mat4 model{1.0f};
    int layer = 0;
    float distance = 0.0f; // of the bounds' centre from the camera, along its forward
};

struct DrawList {
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;

    // The renderers of the current scene that `camera` sees by its culling mask.
    static DrawList forCamera(const Camera& camera);
    // Every drawable opaque renderer with castShadows on a layer of `mask`.
    static std::vector<DrawItem> shadowCasters(uint32_t mask);
};

} // namespace platform
