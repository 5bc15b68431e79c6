#pragma once
// Draws the depth of the main light's shadow casters into the shadow map.
#include <glm/glm.hpp>

namespace platform {

class Light;
class RenderResources;

struct ShadowState {
    bool on = false;
    bool soft = false;
    float strength = 1.0f;
    float bias = 0.0f;
    glm::mat4 matrix{1.0f}; // world to shadow-map texture coordinates and depth
};

// Off when the light casts no shadows, nothing casts, or the map cannot be made.
ShadowState renderShadowMap(const Light& light, RenderResources& resources);

} // namespace platform
