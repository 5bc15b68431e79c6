#pragma once
// A tiled capture for pictures larger than the screen (on the main camera): `scale` x `scale`
// tiles through off-centre projections, one PNG per tile ("screenshot_X_Y.png" in the data
// folder), taken row by row from the lower left while time stands still. A developer sets
// `takeScreenshot`; a trigger during a run is dropped.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

class LargeScreenshot : public platform::Component {
  public:
    int scale = 2;
    bool takeScreenshot = false;
    bool takingScreenshot = false;
    float timeScaleReset = 1;
    float w = 0, h = 0;
    float left = 0, right = 0, bottom = 0, top = 0;

    void onCreate() override;
    void update() override;

    platform::Routine TakeLargeScreenshot();
    void LimitsFromCameraProjectionMatrix();
    static glm::mat4 PerspectiveOffCenter(float left, float right, float bottom, float top, float near,
                                          float far);
};
