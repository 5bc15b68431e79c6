/*
 * Checks how an orbit turns, eases, places the camera and ends. A drag written as script text
 * changes the wanted angles in RealXY, CurrentXY eases after them, and RefreshCamLocation places
 * the camera from the eased pair. Several tests skip the input and write the angles directly after
 * one played frame. The orbitando flag in the global pack is shared by the input side and the
 * orbit, so tests raise it by hand where they need an orbit under way.
 */
#include "CameraFrames.h"

#include "core/AtlasStage.h"
#include "core/GV.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/FrameClock.h"
#include "platform/base/LogCapture.h"
#include "platform/system/SystemInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

using namespace atlas::test;
using KES::AA_lib::mouseTool;

namespace {

// Looked up on each call, so it still reads the current pack after a case has torn the fixture
// down and set it up again.
KES::AA_lib::Actions& AA() {
    return KES::GV::get().STAGEs.main.ACT.AA;
}
KES::GV_packs::CAMARA& Cam() {
    return KES::GV::get().STAGEs.main.CAMARA;
}

// The left button pressed at (50, 50), then `frames` frames moving right by `dx` pixels each.
std::string LeftDrag(float dx, int frames) {
    std::ostringstream s;
    s << "move 50 50\npress left\nnext\n";
    // Positions are absolute, counted from the press point, so the pointer moves by dx between
    // frames. Frame 1 is the press and frame i + 1 is the i-th move.
    for (int i = 1; i <= frames; ++i)
        s << "move " << 50 + dx * static_cast<float>(i) << " 50\nnext\n";
    return s.str();
}

using OrbitCamera = CameraFrames;

// The turn asked is dx / dpi * 550, cut towards zero to whole degrees and limited to 10 a frame.
// Moving by -1 at 96 dpi asks -5.7 and gives -5, not -6.
TEST_F(OrbitCamera, ADragTurnsTheWantedYawByWholeCappedSteps) {
    struct Case {
        float dpi;
        float dx;
        float yawPerFrame;
    } cases[] = {
        {96, 1, 5},    // 1 / 96 * 550 = 5.7
        {96, 3, 10},   // 17.2, capped
        {96, 0.1f, 0}, // 0.57: below a degree
        {96, 0.5f, 2}, // 2.86
        {0, 0.5f, 5},  // no dpi: 200 div 4 = 50 -> 5.5
        {96, -1, -5},  // to the left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dpi " << c.dpi << " dx " << c.dx);
        TearDown();
        SetUp();
        platform::SystemInfo::setScreen(PickScene::kScreen, PickScene::kScreen, c.dpi);
        // As the pointer evaluation does while the left button drags.
        driver->onUpdate = [](int) { AA().orbitando = true; };
        float previous = 0;
        Play(LeftDrag(c.dx, 8), 8, [&](int frame) {
            // The first frames cover the press and the start of the drag; from frame 5 on each
            // frame must add the same step. `previous` is updated on every frame, so only the
            // difference counts.
            if (frame >= 5) {
                EXPECT_FLOAT_EQ(orbit->RealXY.x - previous, c.yawPerFrame) << "frame " << frame;
            }
            previous = orbit->RealXY.x;
            EXPECT_TRUE(frame == 1 || AA().orbitando) << "frame " << frame;
        });
    }
}

// The angle is rounded to quarter turns with halves going to the even one: 45 / 90 = 0.5 gives 0,
// 135 / 90 = 1.5 gives 2 (180), and 225 / 90 = 2.5 gives 2 again, not 3.
TEST_F(OrbitCamera, ShiftSnapsBothWantedAnglesToTheEvenQuarterTurn) {
    const float cases[][2] = {{45, 0}, {135, 180}, {-135, -180}, {44, 0}, {225, 180}, {-45, 0}};
    for (const auto& [wanted, snapped] : cases) {
        SCOPED_TRACE(wanted);
        Play("", 1);
        AA().SHIFTPRESSED = true;
        orbit->RealXY = {wanted, wanted};
        orbit->Rotar_Camera(true, false, false);
        EXPECT_EQ(orbit->RealXY.x, snapped);
        EXPECT_EQ(orbit->RealXY.y, snapped);
    }
}

// Pitch -400 first loses a full turn and becomes -40, while 200 and -200 stop at the limit of 180.
// Fractions are cut towards zero on both sides. Yaw 725 stays as it is, two turns and 5 degrees.
TEST_F(OrbitCamera, PlacementClampsAndTruncatesPitchButNeverWrapsYaw) {
    const float cases[][2] = {{200, 180}, {-400, -40}, {37.9f, 37}, {-37.9f, -37}, {-200, -180}};
    Play("", 1);
    for (const auto& [pitch, placed] : cases) {
        orbit->RealXY = {725, pitch};
        orbit->RefreshCamLocation();
        EXPECT_EQ(orbit->RealXY.y, placed) << pitch;
        EXPECT_EQ(orbit->RealXY.x, 725);
    }
}

TEST_F(OrbitCamera, PlacementLooksAtTheTargetFromTheDistanceEasingBySixTimesTheStep) {
    Play("", 1);
    target->transform.position = {1, 2, 3};
    orbit->CurrentXY = {0, 0};
    orbit->RealXY = {90, 0};
    orbit->RefreshCamLocation();
    const float dt = platform::FrameClock::deltaTime();
    EXPECT_NEAR(orbit->CurrentXY.x, 90 * dt * 6, 1e-4);
    // With current and wanted angles equal there is no easing left, so the placement is exact. At
    // distance 50 the camera stands at y = 2 + 50 * sin 30 = 27 and x = 1 - 50 * cos 30, about
    // -42.3.
    orbit->CurrentXY = {90, 30};
    orbit->RealXY = {90, 30};
    orbit->RefreshCamLocation();
    auto& camera = pick->camera();
    EXPECT_NEAR(glm::distance(camera.position(), glm::vec3(1, 2, 3)), 50, 1e-3);
    EXPECT_NEAR(glm::distance(camera.position() + camera.forward() * 50.0f, glm::vec3(1, 2, 3)), 0, 1e-3);
    EXPECT_GT(camera.position().y, 2); // pitch up looks down on the target
    EXPECT_LT(camera.position().x, 1); // yaw 90 looks along +x
    EXPECT_EQ(Cam().WorldSpaceCameraPos, camera.position());
    EXPECT_NEAR(camera.up().y, std::cos(glm::radians(30.0f)), 1e-4); // no roll
}

TEST_F(OrbitCamera, TheOrbitEndsOnceBothAnglesArriveWithTheButtonUp) {
    platform::LogCapture log;
    AA().orbitando = true;
    orbit->RealXY = {30, 20};
    int endedAt = 0;
    Play("", 200, [&](int frame) {
        // Keeps the first frame without the flag. A value above 1 shows that the angles took time
        // to arrive, and 0 would mean that the orbit never ended.
        if (!AA().orbitando && !endedAt) endedAt = frame;
    });
    ASSERT_GT(endedAt, 1);
    // Exact equality is needed here, although the angle reached may differ from 30 by up to 0.1.
    EXPECT_EQ(orbit->RealXY, orbit->CurrentXY);
    EXPECT_NEAR(orbit->CurrentXY.x, 30, 0.1);
    EXPECT_EQ(log.count(platform::LogLevel::Message, "Desactivar_Orbitacion"), 1);

    // Held still with the button down, it keeps orbiting.
    TearDown();
    SetUp();
    // The flag is raised once, after the press, and the pointer never moves, so only the held
    // button can keep the orbit going for the remaining frames.
    driver->onUpdate = [](int frame) {
        if (frame == 3) AA().orbitando = true;
    };
    Play("move 50 50\npress left\nwait 60", 60);
    EXPECT_TRUE(AA().orbitando);
}

} // namespace
