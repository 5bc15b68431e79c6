/*
 * Turns a camera's fields and its object's placement into view and projection matrices, and maps
 * points between world, viewport and screen. frameOf() takes the axes from the object's matrix,
 * viewOf() makes the view matrix from them, and ScreenProjection applies the combined matrix to
 * points; the way back inverts that matrix into a ray. Matrices are worked out again on each call,
 * so for many points take one screenProjection() and use it until the camera changes. Cameras
 * register themselves on attach, and main() and allCameras() filter that registry at each call.
 */
#include "platform/gfx/Camera.h"

#include "platform/gfx/RenderTexture.h"
#include "platform/gfx/SceneOrderRegistry.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Screen.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace platform {

namespace {
bool live(const Camera& c) {
    return c.enabled && c.sceneObject().activeInHierarchy() && !c.sceneObject().destroyRequested();
}

// Live cameras of the current scene, in scene order.
template <class Visit> void forEachLiveCamera(Visit visit) {
    Scene& scene = Scene::current();
    for (const auto& ref : SceneOrderRegistry<Camera>::of(scene).inSceneOrder(scene)) {
        Camera* camera = ref.get();
        if (!camera || camera->destroyRequested() || !live(*camera)) continue;
        // A visitor returns false to end the walk early, as main() does at the first camera marked
        // isMain.
        if (!visit(camera)) return;
    }
}

// The camera's axes and place, all from one placement matrix: each accessor alone would walk
// the object's parents again.
struct Frame {
    glm::vec3 forward, up, right, position;
};

glm::vec3 forwardOf(const glm::mat4& toWorld) {
    // The 3x3 part drops the translation, and normalising removes the object's scale.
    return glm::normalize(glm::mat3(toWorld) * glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::vec3 upOf(const glm::mat4& toWorld, const glm::vec3& f) {
    const glm::vec3 u = glm::mat3(toWorld) * glm::vec3(0.0f, 1.0f, 0.0f);
    // Takes out the part of u that lies along f, so the axes stay perpendicular even when uneven
    // scales among the parents shear the matrix. With f = (0, 0, 1) and u = (0, 2, 1) this leaves
    // (0, 2, 0), normalised to (0, 1, 0).
    return glm::normalize(u - f * glm::dot(u, f));
}

// Up and forward are perpendicular unit vectors, so their cross product needs no normalising.
// Right comes from them and not from the object's own x axis, so an object mirrored in x does not
// mirror the view.
Frame frameOf(const glm::mat4& toWorld) {
    const glm::vec3 f = forwardOf(toWorld);
    const glm::vec3 u = upOf(toWorld, f);
    // Left-handed: right = up x forward.
    return {f, u, glm::cross(u, f), glm::vec3(toWorld[3])};
}

glm::mat4 viewOf(const Frame& frame) {
    const glm::vec3 &f = frame.forward, &u = frame.up, &r = frame.right, &p = frame.position;
    glm::mat4 view(1.0f);
    // glm indexes the column first, so this fills the rows with right, up and minus forward. The
    // minus leads from the left-handed world to GL eye space, where things ahead have negative z.
    for (int i = 0; i < 3; ++i) {
        view[i][0] = r[i];
        view[i][1] = u[i];
        view[i][2] = -f[i];
    }
    // Each entry is minus the dot product of its row with the position; the third row is already
    // -f, hence the plus. A camera at (0, 0, -10) looking along +z gets -10 here, so the world
    // origin lands at eye z = -10, ten units ahead.
    view[3] = glm::vec4(-glm::dot(r, p), -glm::dot(u, p), glm::dot(f, p), 1.0f);
    return view;
}
} // namespace

void Camera::onAttach() {
    // shared_from_this() needs a camera that a shared_ptr already owns, so this cannot run from a
    // constructor.
    SceneOrderRegistry<Camera>::of(sceneObject().scene())
        .add(std::static_pointer_cast<Camera>(shared_from_this()));
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    forEachLiveCamera([&out](Camera* camera) {
        out.push_back(camera);
        return true;
    });
    // The sort is stable, so cameras of equal depth keep their scene order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    Camera* found = nullptr;
    forEachLiveCamera([&](Camera* camera) {
        if (camera->isMain) {
            found = camera;
            return false;
        }
        if (!first) first = camera;
        return true;
    });
    return found ? found : first;
}

glm::ivec4 Camera::pixelRect() const {
    const int w = targetTexture ? targetTexture->width() : Screen::width();
    const int h = targetTexture ? targetTexture->height() : Screen::height();
    // The edges are clamped, not the size: x = -0.25 with width 0.5 covers 0 to 0.25.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f),
                y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    // Rounds the edges and takes the size from their difference, so views side by side share an
    // edge without gap or overlap. On a target 101 wide, two halves meet at pixel 51 and are 51
    // and 50 wide.
    const int px = static_cast<int>(std::lround(x0 * static_cast<float>(w)));
    const int py = static_cast<int>(std::lround(y0 * static_cast<float>(h)));
    // The minimum of 1 keeps aspect() and screenToViewport() from dividing by zero when the
    // rectangle is empty.
    const int pw = std::max(1, static_cast<int>(std::lround(x1 * static_cast<float>(w))) - px);
    const int ph = std::max(1, static_cast<int>(std::lround(y1 * static_cast<float>(h))) - py);
    return {px, py, pw, ph};
}

float Camera::aspect() const {
    const glm::ivec4 r = pixelRect();
    return static_cast<float>(r.z) / static_cast<float>(r.w);
}

glm::vec3 Camera::position() const {
    return sceneObject().worldPosition();
}

glm::vec3 Camera::forward() const {
    return forwardOf(sceneObject().localToWorld());
}

glm::vec3 Camera::up() const {
    const glm::mat4 toWorld = sceneObject().localToWorld();
    return upOf(toWorld, forwardOf(toWorld));
}

glm::vec3 Camera::right() const {
    return frameOf(sceneObject().localToWorld()).right;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    return viewOf(frameOf(sceneObject().localToWorld()));
}

glm::mat4 Camera::projectionMatrix() const {
    // A projection that was set is used as it is: the aspect, field of view, orthographic size and
    // clip planes no longer affect it.
    if (customProjection_) return *customProjection_;
    const float a = aspect();
    // The size is half the height: 5 at an aspect of 2 shows 20 by 10 world units.
    if (orthographic)
        return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                          nearClipPlane, farClipPlane);
    return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::vec2 Camera::screenToViewport(const glm::vec2& s) const {
    const glm::ivec4 r = pixelRect();
    return {(s.x - static_cast<float>(r.x)) / static_cast<float>(r.z),
            (s.y - static_cast<float>(r.y)) / static_cast<float>(r.w)};
}

glm::vec2 Camera::viewportToScreen(const glm::vec2& v) const {
    const glm::ivec4 r = pixelRect();
    return {static_cast<float>(r.x) + v.x * static_cast<float>(r.z),
            static_cast<float>(r.y) + v.y * static_cast<float>(r.w)};
}

glm::vec3 ScreenProjection::viewportPoint(const glm::vec3& world) const {
    // z is the distance along forward, not a depth buffer value. Behind the camera it is negative,
    // and in perspective x and y then come out mirrored, so check z before using them.
    return {viewportXY(world), glm::dot(world - position, forward)};
}

glm::vec3 ScreenProjection::screenPoint(const glm::vec3& world) const {
    return {screenXY(world), glm::dot(world - position, forward)};
}

ScreenProjection Camera::screenProjection() const {
    const Frame frame = frameOf(sceneObject().localToWorld());
    return {projectionMatrix() * viewOf(frame), frame.position, frame.forward, pixelRect()};
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    const Frame frame = frameOf(sceneObject().localToWorld());
    // The pixel rectangle is left at zero because viewportPoint() does not read it; screenPoint()
    // would.
    return ScreenProjection{projectionMatrix() * viewOf(frame), frame.position, frame.forward, {}}
        .viewportPoint(world);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    return screenProjection().screenPoint(world);
}

Ray Camera::viewportPointToRay(const glm::vec2& viewport) const {
    const glm::mat4 inverse = glm::inverse(viewProjectionMatrix());
    const glm::vec2 ndc = viewport * 2.0f - 1.0f;
    // Takes the same viewport point back to the world at the near plane (-1) and at the far plane
    // (1); dividing by w undoes the perspective. Using two points serves orthographic cameras too,
    // whose rays are parallel and do not start at the camera.
    const glm::vec4 n = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 f = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 nearPoint = glm::vec3(n) / n.w, farPoint = glm::vec3(f) / f.w;
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
    return viewportPointToRay(screenToViewport(screen));
}

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& viewport) const {
    const Ray ray = viewportPointToRay(glm::vec2(viewport));
    const glm::vec3 f = forward();
    // Away from the middle of a perspective view the ray slants, so one unit along it moves less
    // than one unit forward. With along = 0.8, start = 0.3 and a wanted z of 8.3, the ray must run
    // (8.3 - 0.3) / 0.8 = 10 units.
    const float along = glm::dot(ray.direction, f);
    const float start = glm::dot(ray.origin - position(), f);
    // A ray at right angles to forward cannot reach another distance, so its origin is returned
    // instead of dividing by nearly zero.
    if (std::fabs(along) < 1e-12f) return ray.origin;
    return ray.getPoint((viewport.z - start) / along);
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
    return viewportToWorldPoint(glm::vec3(screenToViewport(glm::vec2(screen)), screen.z));
}

void Camera::render() {
    SceneRenderer::drawCamera(*this);
}

} // namespace platform
