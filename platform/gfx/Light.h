#pragma once
// A directional light shining along its object's +z. The first enabled light with shadows is
// the main light: it alone gets the shadow map.
#include "platform/gfx/Color.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace platform {

enum class LightShadows { None, Hard, Soft };

class Light : public Component {
  public:
    Color color{1.0f};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f; // 0 no darkening .. 1 full
    float shadowBias = 0.002f;   // depth offset against self-shadowing, in shadow-map depth
    uint32_t cullingMask = 0xFFFFFFFFu;

    glm::vec3 direction() const;
    void onAttach() override;

    // Enabled lights on active objects of the current scene, in scene order.
    static std::vector<Light*> activeLights();
    // The first of `lights` (activeLights(), for the drawing) with shadows, or nullptr.
    static Light* shadowLight(const std::vector<Light*>& lights);

    // Light that reaches every surface from all sides; (0.2, 0.2, 0.2) until set.
    static Color ambient();
    static void setAmbient(const Color& color);
    static void resetAmbient();
};

} // namespace platform
