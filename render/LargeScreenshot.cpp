/*
 * Draws one view in tiles by narrowing the camera's projection to one cell of a grid at a time.
 * The update method turns the trigger into a routine, which first measures the whole view window,
 * then gives each cell a projection and a capture request and lets a frame pass. The camera's
 * projection and the time scale are replaced during the run and put back after the last tile.
 */
#include "render/LargeScreenshot.h"

#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screenshot.h"
#include "platform/scene/DeveloperForm.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataFolder.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {
platform::Camera* OwnCamera(platform::Component& c) {
    return c.sceneObject().getComponentPtr<platform::Camera>();
}
} // namespace

void LargeScreenshot::onCreate() {
    platform::DeveloperForm::declareInt(*this, "scale", scale);
    platform::DeveloperForm::declareBool(*this, "takeScreenshot", takeScreenshot);
}

void LargeScreenshot::update() {
    if (!takeScreenshot) return;
    // Cleared before the check below, so a trigger set during a run is used up and starts no
    // capture later.
    takeScreenshot = false;
    if (takingScreenshot) {
        platform::Log::warning("LargeScreenshot: a capture is running; the trigger is dropped");
        return;
    }
    startRoutine(TakeLargeScreenshot());
}

// Inverts the symmetric projection: P[1][1] is 2n / h, so a near distance of 0.3 with P[1][1] =
// 1.5 gives h = 0.4. Without a camera w and h keep their values.
void LargeScreenshot::LimitsFromCameraProjectionMatrix() {
    auto* camera = OwnCamera(*this);
    if (!camera) return;
    const glm::mat4 P = camera->projectionMatrix();
    if (camera->orthographic) {
        // The near plane of an orthographic view is the view itself.
        w = 2.0f / P[0][0];
        h = 2.0f / P[1][1];
        return;
    }
    const float n = camera->nearClipPlane;
    w = 2.0f * n / P[0][0];
    h = 2.0f * n / P[1][1];
}

// P[2][0] and P[2][1] shift the window off the view axis and vanish when it is symmetric. The
// window's width and height and f - n are divisors and must not be 0.
glm::mat4 LargeScreenshot::PerspectiveOffCenter(float l, float r, float b, float t, float n, float f) {
    glm::mat4 P(0.0f); // glm is column-major: P[column][row]
    P[0][0] = 2.0f * n / (r - l);
    P[2][0] = (r + l) / (r - l);
    P[1][1] = 2.0f * n / (t - b);
    P[2][1] = (t + b) / (t - b);
    P[2][2] = -(f + n) / (f - n);
    P[3][2] = -(2.0f * f * n) / (f - n);
    P[2][3] = -1.0f;
    return P;
}

platform::Routine LargeScreenshot::TakeLargeScreenshot() {
    auto* camera = OwnCamera(*this);
    if (!camera || scale < 1) {
        platform::Log::error("LargeScreenshot: no camera or a scale below 1; nothing captured");
        co_return;
    }
    takingScreenshot = true;
    // Measured before the first tile, since the loop replaces the matrix this reads.
    LimitsFromCameraProjectionMatrix();
    timeScaleReset = platform::FrameClock::timeScale();
    platform::FrameClock::setTimeScale(0);
    const std::string folder = platform::DataFolder::path();
    for (int y = 0; y < scale; ++y) {
        for (int x = 0; x < scale; ++x) {
            // With scale 2 and w = 4, column 0 spans -2 to 0 and column 1 spans 0 to 2, so
            // neighbours share an edge.
            left = w * static_cast<float>(x) / static_cast<float>(scale) - w / 2;
            right = left + w / static_cast<float>(scale);
            bottom = h * static_cast<float>(y) / static_cast<float>(scale) - h / 2;
            top = bottom + h / static_cast<float>(scale);
            const float n = camera->nearClipPlane, f = camera->farClipPlane;
            // The perspective form would draw another picture through an orthographic camera.
            camera->setProjectionMatrix(camera->orthographic
                                            ? glm::ortho(left, right, bottom, top, n, f)
                                            : PerspectiveOffCenter(left, right, bottom, top, n, f));
            platform::Screenshot::capture(folder + "/screenshot_" + std::to_string(x) + "_" +
                                          std::to_string(y) + ".png");
            co_await platform::wait::NextFrame{};
        }
    }
    camera->resetProjectionMatrix();
    platform::FrameClock::setTimeScale(timeScaleReset);
    takingScreenshot = false;
    co_await platform::wait::NextFrame{};
}
