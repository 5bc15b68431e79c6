#pragma once
// A camera: looks along its object's +z with +y up and +x to the right (a left-handed world;
// front faces wind clockwise on screen). Orthographic or perspective, a viewport rectangle in
// normalised target coordinates, a culling mask of object layers, and what it clears to.
// Screen coordinates are pixels of its target with the origin at the bottom left.
#include "platform/gfx/Color.h"
#include "platform/gfx/Ray.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class RenderTexture;

enum class ClearFlags { SolidColor, DepthOnly, Nothing };

struct ViewportRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

// What projecting a point needs of a camera at one moment, found once for many points; the
// camera's own projections go through it, so the results are the same.
struct ScreenProjection {
    glm::mat4 viewProjection;
    glm::vec3 position;
    glm::vec3 forward;
    glm::ivec4 pixelRect;

    glm::vec3 viewportPoint(const glm::vec3& world) const;
    glm::vec3 screenPoint(const glm::vec3& world) const;
    // screenPoint's x and y alone, inline for passes over many points.
    glm::vec2 screenXY(const glm::vec3& world) const {
        const glm::vec2 v = viewportXY(world);
        return {static_cast<float>(pixelRect.x) + v.x * static_cast<float>(pixelRect.z),
                static_cast<float>(pixelRect.y) + v.y * static_cast<float>(pixelRect.w)};
    }
    // viewportPoint's x and y alone.
    glm::vec2 viewportXY(const glm::vec3& world) const {
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        float w = clip.w;
        if (std::fabs(w) < 1e-12f) w = w < 0.0f ? -1e-12f : 1e-12f;
        const glm::vec2 ndc = glm::vec2(clip) / w;
        return ndc * 0.5f + 0.5f;
    }
};

class Camera : public Component {
  public:
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view height, world units
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f; // lower depths draw first
    ViewportRect rect;
    uint32_t cullingMask = 0xFFFFFFFFu; // bit n draws objects of layer n
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::shared_ptr<RenderTexture> targetTexture; // nullptr: the screen
    bool isMain = false;

    // The first enabled camera marked isMain on an active object; else the first enabled
    // camera; nullptr when there is none.
    static Camera* main();
    // Every enabled camera on an active object of the current scene, lowest depth first.
    static std::vector<Camera*> allCameras();

    // The viewport in pixels of the target: x, y, width, height (each side at least 1).
    glm::ivec4 pixelRect() const;
    int pixelWidth() const { return pixelRect().z; }
    int pixelHeight() const { return pixelRect().w; }
    float aspect() const;

    glm::vec3 position() const;
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    // World to GL eye space (looking down -z), scale of the object ignored.
    glm::mat4 worldToCameraMatrix() const;
    // The projection from the fields above, unless one was set.
    glm::mat4 projectionMatrix() const;
    void setProjectionMatrix(const glm::mat4& projection) { customProjection_ = projection; }
    void resetProjectionMatrix() { customProjection_.reset(); }
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // x, y in pixels; z the distance in front of the camera along forward(), world units.
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    ScreenProjection screenProjection() const;
    // The inverse: the point at distance z along forward() under pixel (x, y).
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    // x, y in [0, 1] of the viewport; z as above.
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 viewportToWorldPoint(const glm::vec3& viewport) const;
    // From the near plane through pixel (x, y).
    Ray screenPointToRay(const glm::vec2& screen) const;
    Ray viewportPointToRay(const glm::vec2& viewport) const;

    void onAttach() override;

    // Draws the scene through this camera now, into its target.
    void render();

  private:
    glm::vec2 screenToViewport(const glm::vec2& screen) const;
    glm::vec2 viewportToScreen(const glm::vec2& viewport) const;
    std::optional<glm::mat4> customProjection_;
};

} // namespace platform
