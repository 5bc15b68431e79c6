/*
 * Checks the arithmetic behind camera movement and the limits and timing of zooming. The angle and
 * interpolation tests call plain functions with tables of numbers and need no scene. The zoom
 * tests run on the CameraFrames fixture and read the wanted size and the zooming flag from the
 * global stage, where the zoom control leaves them.
 */
#include "CameraFrames.h"

#include "core/AtlasStage.h"
#include "core/GV.h"
#include "interaction/AA_lib.h"
#include "interaction/MATHF_lib.h"
#include "platform/system/SystemInfo.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace atlas::test;

namespace {

KES::AA_lib::Actions& AA() {
    return KES::GV::get().STAGEs.main.ACT.AA;
}
KES::GV_packs::CAMARA& Cam() {
    return KES::GV::get().STAGEs.main.CAMARA;
}

TEST(AngleMath, ClampAngleRemovesOneTurnAtMostThenClamps) {
    // Each row holds angle, lower limit, upper limit and result. 725 loses one turn, becomes 365
    // and is cut to 180. Exactly -360 gains no turn, so it ends at -180 and not at 0.
    const float cases[][4] = {{-370, -180, 180, -10},  {725, -180, 180, 180}, {370, -180, 180, 10},
                              {-725, -180, 180, -180}, {90, -40, 40, 40},     {-360, -180, 180, -180}};
    for (const auto& [angle, lo, hi, clamped] : cases)
        EXPECT_FLOAT_EQ(KES::MATHF_lib::ClampAngle(angle, lo, hi), clamped) << angle;
}

TEST(AngleMath, InterpolarKeepsItsStepWithinTheLimits) {
    // Each row holds a, b, percent, smallest step, largest step and result. Half of 10 is 5, cut
    // to a step of 2; a twentieth is 0.5, raised to 1. Equal ends still move: 5 towards 5 gives 4.
    const float cases[][6] = {{0, 10, 0.5f, 1, 2, 2},     {0, 10, 0.05f, 1, 2, 1}, {5, 5, 0.5f, 1, 2, 4},
                              {0, 10, 0.15f, 1, 2, 1.5f}, {10, 0, 0.5f, 1, 2, 8},  {0, 10, 7, 1, 20, 10},
                              {0, -10, 0.01f, 1, 2, -1}};
    for (const auto& [a, b, percent, lo, hi, result] : cases)
        EXPECT_FLOAT_EQ(KES::MATHF_lib::Interpolar(a, b, percent, lo, hi), result)
            << a << " " << b << " " << percent;
    // Each component steps by itself: 0 rises to 2, the equal 5 drops to 4 and 10 falls to 8.
    EXPECT_EQ(KES::MATHF_lib::InterpolarVector3({0, 5, 10}, {10, 5, 0}, 0.5f, 1, 2), glm::vec3(2, 4, 8));
}

using ZoomControl = CameraFrames;

TEST_F(ZoomControl, TheWantedSizeStaysWithinItsLimitsAndTheBackgroundFillsTheView) {
    platform::SystemInfo::setScreen(1920, 1080, 96);
    pick->camera().orthographicSize = 5;
    const float cases[][2] = {{40, 30}, {0.1f, 0.25f}, {0, 0.25f}, {7, 7}};
    for (const auto& [wanted, kept] : cases) {
        Cam().CurrentOrthoSize = wanted;
        // Lowered before each call, so that even the unchanged 7 must raise it.
        AA().zooming = false;
        zoom->actualizar_zoom();
        EXPECT_FLOAT_EQ(Cam().CurrentOrthoSize, kept) << wanted;
        EXPECT_TRUE(AA().zooming);
    }
    // The width follows the screen's proportions, 1920 / 1080 = 1.7778, while the height stays 1.
    EXPECT_NEAR(background->transform.scale.x, 1.7778f, 1e-4);
    EXPECT_FLOAT_EQ(background->transform.scale.y, 1);
    EXPECT_FLOAT_EQ(background->transform.scale.z, 1);
}

// One call multiplies the wanted size once in the calling frame and once at the end of each of
// the next `repetitions` frames, clamping each time.
TEST_F(ZoomControl, TheChainOfRepetitionsRunsOneStepAFrame) {
    orbit->enabled = false; // the chain alone, without the camera's easing
    // Eleven factors of 0.95 take 1 to 0.5688. From 0.3 the fourth step would give 0.2443 and
    // stops at 0.25; from 29 the first would give 30.45 and stops at 30.
    struct Case {
        float from;
        float factor;
        int repetitions;
        float after; // once the chain has ended
        int steps;   // frames in which the wanted size changed
    } cases[] = {
        {1, 0.95f, 10, 0.56880f, 11},
        {1, 1.05f, 10, 1.71034f, 11},
        {0.3f, 0.95f, 10, 0.25f, 4},
        {29, 1.05f, 10, 30, 1},
        {2, 1, 1, 2, 0},
        {2, 0.5f, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " x " << c.factor);
        // The scene is rebuilt for each case so that no chain or wanted size carries over.
        TearDown();
        SetUp();
        orbit->enabled = false;
        Cam().CurrentOrthoSize = c.from;
        driver->onUpdate = [&](int frame) {
            if (frame == 1) zoom->CambiarZoom(c.factor, c.repetitions);
        };
        float previous = c.from;
        int steps = 0, lastStep = 0;
        // Fourteen frames outlast the longest chain by three, so a step too many would show.
        Play("", 14, [&](int frame) {
            const float now = Cam().CurrentOrthoSize;
            if (now != previous) ++steps, lastStep = frame;
            previous = now;
            EXPECT_EQ(AA().zooming, true) << frame;
        });
        EXPECT_NEAR(Cam().CurrentOrthoSize, c.after, 1e-4);
        EXPECT_EQ(steps, c.steps);
        // A chain that meets no limit changes the size in each of frames 1 to 11, so its last
        // change falls in frame 11.
        if (c.steps == 11) {
            EXPECT_EQ(lastStep, 11);
        }
    }
}

} // namespace
