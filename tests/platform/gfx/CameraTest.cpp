/*
 * Checks the camera's conversions between world points, screen pixels and rays, and also its
 * viewport, projection override and the choice of the main camera. Most tests take a camera from
 * the fixture, at (1, 2, -10) looking along +z on a 200 by 100 screen, so the expected numbers can
 * be worked out by hand from that placement.
 */
#include "platform/gfx/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemInfo.h"
#include "support/platform/FreshPlatform.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

using namespace platform;

namespace {

// Without a GL context the screen is the size the system information holds.
class CameraMath : public atlas::test::FreshPlatform {
  protected:
    // The local handles end here, so the returned reference is good only as long as the scene
    // keeps the object.
    Camera& camera(bool orthographic) {
        SystemInfo::setScreen(200, 100, 96.0f);
        auto object = Scene::current().createObject("Camera");
        object->transform.position = {1.0f, 2.0f, -10.0f};
        auto c = object->addComponent<Camera>();
        c->orthographic = orthographic;
        c->orthographicSize = 5.0f;
        return *c;
    }
};

void expectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraMath, OrthographicScreenPointsArePixelsFromTheBottomLeft) {
    Camera& c = camera(true);
    // The point lies straight ahead of the camera, so it lands in the middle of the screen; its z
    // is the depth from the camera, 0 - (-10) = 10.
    expectNear(c.worldToScreenPoint({1.0f, 2.0f, 0.0f}), {100.0f, 50.0f, 10.0f}, 1e-3f);
    // orthographicSize 5 is half of the 100 pixels of height: 10 pixels per unit.
    expectNear(c.worldToScreenPoint({2.0f, 7.0f, 3.0f}), {110.0f, 100.0f, 13.0f}, 1e-3f);
    expectNear(c.screenToWorldPoint({110.0f, 100.0f, 13.0f}), {2.0f, 7.0f, 3.0f}, 1e-3f);
    const Ray ray = c.screenPointToRay({0.0f, 0.0f});
    expectNear(ray.direction, {0.0f, 0.0f, 1.0f}, 1e-5f);
    // Half the height is 5 units and the aspect is 200 / 100 = 2, so the bottom left corner is 10
    // units left and 5 down, on the near plane.
    expectNear(ray.origin, {1.0f - 10.0f, 2.0f - 5.0f, -10.0f + c.nearClipPlane}, 1e-3f);
}

TEST_F(CameraMath, PerspectiveRoundTripsAndRaysPassThroughThePoint) {
    Camera& c = camera(false);
    c.sceneObject().transform.rotation = glm::quat(glm::radians(glm::vec3(10.0f, 25.0f, 0.0f)));
    const glm::vec3 world(3.0f, -1.0f, 4.0f);
    const glm::vec3 screen = c.worldToScreenPoint(world);
    expectNear(c.screenToWorldPoint(screen), world, 1e-3f);
    const Ray ray = c.screenPointToRay(glm::vec2(screen));
    const glm::vec3 toWorld = glm::normalize(world - ray.origin);
    EXPECT_GT(glm::dot(toWorld, ray.direction), 0.99999f);
    // Screen z is the distance along the view direction, not the straight-line distance to the
    // point.
    EXPECT_NEAR(screen.z, glm::dot(world - c.position(), c.forward()), 1e-4f);
}

TEST_F(CameraMath, ViewportRectScalesThePixelsAndTheAspect) {
    Camera& c = camera(true);
    // The right half of the screen is 100 by 100 pixels starting at x = 100, so the aspect drops
    // to 1 and the centre moves to 100 + 50 = 150.
    c.rect = {0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_EQ(c.pixelRect(), glm::ivec4(100, 0, 100, 100));
    EXPECT_FLOAT_EQ(c.aspect(), 1.0f);
    expectNear(c.worldToScreenPoint({1.0f, 2.0f, 0.0f}), {150.0f, 50.0f, 10.0f}, 1e-3f);
}

TEST_F(CameraMath, ASetProjectionStaysUntilReset) {
    Camera& c = camera(true);
    const glm::mat4 automatic = c.projectionMatrix();
    c.setProjectionMatrix(glm::mat4(2.0f));
    EXPECT_EQ(c.projectionMatrix(), glm::mat4(2.0f));
    c.resetProjectionMatrix();
    EXPECT_EQ(c.projectionMatrix(), automatic);
}

TEST_F(CameraMath, MainIsTheMarkedCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = camera(true);
    auto second = Scene::current().createObject("Second")->addComponent<Camera>();
    // Neither camera is marked yet, so the one created first wins.
    EXPECT_EQ(Camera::main(), &first);
    second->isMain = true;
    EXPECT_EQ(Camera::main(), second.get());
    // Being marked does not help a disabled camera; the choice falls back to the first enabled
    // one.
    second->enabled = false;
    EXPECT_EQ(Camera::main(), &first);
}

} // namespace
