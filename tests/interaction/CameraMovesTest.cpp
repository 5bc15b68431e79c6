/*
 * Checks how the camera's target glides to a goal, how zooming eases and ends, and how the timed
 * zoom, turn and move routines behave. The tests plant state in the shared camera, action and
 * mouse records, often from the driver's update pass, then run frames and compare those records
 * with the scene. The fixture has several alias names only to group the tests.
 */
#include "CameraFrames.h"

#include "annotation/LabelRecords.h"

#include "core/AtlasStage.h"
#include "core/GV.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/FrameClock.h"
#include "platform/base/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

using namespace atlas::test;
using KES::AA_lib::mouseTool;

namespace {

KES::AA_lib::Actions& AA() {
    return KES::GV::get().STAGEs.main.ACT.AA;
}
KES::GV_packs::CAMARA& Cam() {
    return KES::GV::get().STAGEs.main.CAMARA;
}

using Glide = CameraFrames;

// The cancelled goal is put back to where the target stands, so nothing is left for a later frame
// to glide to.
TEST_F(Glide, AGoalTooFarAwayIsCancelledInTheSameFrame) {
    orbit->mover_centro_de_camara({10000, 0, 0});
    Play("", 1);
    EXPECT_EQ(Cam().CameraTargetRealPos, target->transform.position);
    EXPECT_EQ(target->transform.position, PickScene::kTarget);
}

TEST_F(Glide, ANearlyReachedGoalEndsUnlessSomethingHoldsTheCamera) {
    struct Case {
        const char* holder;
        bool pointerDown;
        bool timeline;
        mouseTool tool;
        bool ends;
    } cases[] = {
        {"nothing", false, false, mouseTool::nothing, true},
        {"pointer down", true, false, mouseTool::nothing, false},
        {"timeline", false, true, mouseTool::nothing, false},
        {"zooming tool", false, false, mouseTool::zooming, false},
        {"panning tool", false, false, mouseTool::panning, false},
        {"sliding the plane", false, false, mouseTool::deslizando_plano, false},
        {"sliding the scalpel", false, false, mouseTool::deslizando_bisturi, false},
        {"orbiting tool", false, false, mouseTool::orbitando, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        TearDown();
        SetUp();
        // 1 % of the size 5 is 0.05.
        orbit->mover_centro_de_camara({0.04f, 0, 0});
        // Set in the update pass, so the glide step later in the same frame finds them in place.
        driver->onUpdate = [&](int) {
            AA().MouseTool = c.tool;
            AA().moviendo_timeline_playing = c.timeline;
            KES::GV::get().MOUSE.LAST_Pressed = c.pointerDown;
        };
        Play("", 1);
        // The remaining 0.04 is within 0.05, so the glide ends unless one of the holders is
        // active. Orbiting is not a holder.
        EXPECT_EQ(AA().moviendo_CameraTarget, !c.ends);
        EXPECT_EQ(target->transform.position, PickScene::kTarget); // never moved
    }
}

TEST_F(Glide, TheSpeedGrowsByATenthOfTheStepWithinItsLimitsAndPanningTriplesTheStep) {
    orbit->mover_centro_de_camara({3, 0, 0});
    const float dt = static_cast<float>(platform::FrameClock::fixedStep());
    float speed = 0;
    Play("", 60, [&](int frame) {
        // A model of the expected speed, carried from frame to frame. It starts at 0, so the lower
        // limit of 0.01 applies until the growth has passed it.
        speed = std::clamp(speed + dt / 10, 0.01f, 0.2f);
        EXPECT_FLOAT_EQ(orbit->velocidad_mov_CameraTarget, speed) << frame;
        EXPECT_TRUE(AA().moviendo_CameraTarget);
    });
    // Far over the limit on purpose: the next frame has to bring it back to 0.2.
    orbit->velocidad_mov_CameraTarget = 10;
    Play("", 1);
    EXPECT_FLOAT_EQ(orbit->velocidad_mov_CameraTarget, 0.2f);

    float moved[2];
    for (int panning = 0; panning < 2; ++panning) {
        // Both rounds start from a fresh scene, so the two first steps differ only in the tool.
        TearDown();
        SetUp();
        orbit->mover_centro_de_camara({3, 0, 0});
        driver->onUpdate = [&](int) { AA().MouseTool = panning ? mouseTool::panning : mouseTool::nothing; };
        Play("", 1);
        moved[panning] = target->transform.position.x;
    }
    EXPECT_GT(moved[0], 0);
    EXPECT_NEAR(moved[1], 3 * moved[0], 1e-6);
}

TEST_F(Glide, ItArrivesAndEndsWithTheCurrentPositionAtTheGoal) {
    platform::LogCapture log;
    orbit->mover_centro_de_camara({2, -1, 0.5f});
    Play("", 2000);
    EXPECT_FALSE(AA().moviendo_CameraTarget);
    // The glide stops within 1 % of the size 5 and not exactly on the goal, so the current
    // position is compared with where the target really stands. The single warning shows that it
    // ended once.
    EXPECT_LT(glm::distance(target->transform.position, glm::vec3(2, -1, 0.5f)), 0.05f);
    EXPECT_EQ(Cam().CameraTargetCurrentPos, target->transform.position);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "Desactivar_Desplazamiento"), 1);
}

TEST_F(Glide, NonFinitePointsLeaveTheTarget) {
    platform::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    orbit->mover_centro_de_camara({nan, 0, 0});
    orbit->set_cameratarget({0, std::numeric_limits<float>::infinity(), 0});
    EXPECT_FALSE(AA().moviendo_CameraTarget);
    EXPECT_EQ(target->transform.position, PickScene::kTarget);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "not finite"), 2);
    // A finite point takes effect at once, without a frame, in the scene and in the camera record
    // alike.
    orbit->set_cameratarget({1, 2, 3});
    EXPECT_EQ(target->transform.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(Cam().CameraTargetCurrentPos, glm::vec3(1, 2, 3));
}

using LatePassOrder = CameraFrames;

// The placement runs before the global hook rolls the actions record over, so a zoom stopped in
// the update pass is seen as ended by the glide step of the same frame: the glide stops where the
// target is.
TEST_F(LatePassOrder, AZoomStoppedInTheUpdatePassEndsTheGlideOfTheSameFrame) {
    Cam().CurrentOrthoSize = 10; // the camera shows 5: the zoom keeps easing
    AA().zooming = true;
    orbit->mover_centro_de_camara({3, 0, 0});
    driver->onUpdate = [](int frame) {
        if (frame == 4) AA().zooming = false;
    };
    // Holds the position after frame 3, the last one with the zoom on. Frame 4 must leave the
    // target there and pull the goal back to it.
    std::optional<glm::vec3> before;
    Play("", 4, [&](int frame) {
        if (frame == 3) before = target->transform.position;
        if (frame < 4) {
            EXPECT_EQ(Cam().CameraTargetRealPos, glm::vec3(3, 0, 0));
        }
    });
    ASSERT_TRUE(before);
    EXPECT_EQ(target->transform.position, *before); // not moved in the frame the zoom ended
    EXPECT_EQ(Cam().CameraTargetRealPos, *before);
    EXPECT_GT(before->x, 0);
}

using Zoom = CameraFrames;

// The size is multiplied by 1 + differenceY / 100 and kept within 0.25 to 30. From 5, a drag of 20
// gives 6 and -50 gives 2.5; 1000 would give 55 and is held at 30, and -99 would give 0.05 and is
// held at 0.25.
TEST_F(Zoom, RightDragMultipliesTheWantedSizeWithinTheLimits) {
    const float cases[][2] = {{20, 6}, {-50, 2.5f}, {1000, 30}, {-99, 0.25f}, {0, 5}};
    for (const auto& [differenceY, size] : cases) {
        SCOPED_TRACE(differenceY);
        Play("", 1);
        // Set back to 5 for each case, since the case before has changed it.
        Cam().CurrentOrthoSize = 5;
        AA().zooming = true;
        auto& mouse = KES::GV::get().MOUSE;
        mouse.RightTimePressed = 0.1f;
        mouse.LAST_RightPressed = true;
        mouse.differenceY = differenceY;
        orbit->Rotar_Camera(false, false, true);
        EXPECT_FLOAT_EQ(Cam().CurrentOrthoSize, size);
        EXPECT_TRUE(AA().zooming);
    }
}

// With 10 wanted, the zoom ends once the shown size is within 0.002 of it as a ratio, that is,
// above 9.98. The wanted size then takes the shown one, so nothing is left to ease.
TEST_F(Zoom, AfterTheReleaseItEndsOnlyWithinATwoThousandth) {
    platform::LogCapture log;
    Cam().CurrentOrthoSize = 10;
    AA().zooming = true;
    int endedAt = 0;
    float shownBefore = 0;
    Play("", 400, [&](int frame) {
        const float shown = pick->camera().orthographicSize;
        if (AA().zooming) {
            EXPECT_GE(std::fabs(1 - shown / 10), 0.002f) << frame;
            shownBefore = shown;
        } else if (!endedAt) {
            endedAt = frame;
            EXPECT_LT(std::fabs(1 - shown / 10), 0.002f);
            EXPECT_EQ(Cam().CurrentOrthoSize, shown);
        }
    });
    // More than ten frames show that the size was eased and did not jump to its goal.
    EXPECT_GT(endedAt, 10);
    EXPECT_LT(shownBefore, 10);
    EXPECT_EQ(log.count(platform::LogLevel::Message, "Desactivar_Zooming "), 1);
}

using EasedMoves = CameraFrames;

// Zero, negative and NaN durations are treated alike: the goal is reached at once, but the routine
// needs one more frame to finish.
TEST_F(EasedMoves, ZoomCameraOfNoDurationReachesItsGoalInItsFirstFrameAndEndsInTheNext) {
    const float durations[] = {0, -1, std::numeric_limits<float>::quiet_NaN()};
    for (float duration : durations) {
        SCOPED_TRACE(duration);
        TearDown();
        SetUp();
        platform::RoutineHandle move;
        driver->onUpdate = [&](int frame) {
            if (frame == 1) move = driver->startRoutine(orbit->ZoomCamera(2, duration));
        };
        Play("", 3, [&](int frame) {
            if (frame == 1) {
                EXPECT_FALSE(move.done());
                EXPECT_FLOAT_EQ(pick->camera().orthographicSize, 2);
            }
            if (frame == 2) {
                EXPECT_TRUE(move.done());
            }
        });
    }
}

// The cases run one after another in the same scene, so the refused goal at the end must leave the
// 7 of the last case.
TEST_F(EasedMoves, ZoomCameraKeepsItsGoalWithinTheLimits) {
    const float cases[][2] = {{0, 0.25f}, {-3, 0.25f}, {100, 30}, {7, 7}};
    for (const auto& [goal, reached] : cases) {
        SCOPED_TRACE(goal);
        driver->startRoutine(orbit->ZoomCamera(goal, 0.1f));
        Play("", 20);
        EXPECT_FLOAT_EQ(Cam().CurrentOrthoSize, reached);
    }
    platform::LogCapture log;
    auto refused = driver->startRoutine(orbit->ZoomCamera(std::numeric_limits<float>::infinity(), 1));
    EXPECT_TRUE(refused.done());
    EXPECT_FLOAT_EQ(Cam().CurrentOrthoSize, 7);
    EXPECT_TRUE(log.contains("not finite"));
}

TEST_F(EasedMoves, RotateCameraStartsWithinATurnOfTheGoal) {
    // 710 is brought a turn closer, to 350. From 0 to 356 is more than the 355 allowed, so the
    // start becomes 360, only 4 from the goal. 20 is near enough to 40 and stays.
    const float cases[][3] = {{710, 0, 350}, {0, 356, 360}, {-710, 0, -350}, {1e30f, 0, 0}, {20, 40, 20}};
    for (const auto& [from, goal, start] : cases) {
        SCOPED_TRACE(testing::Message() << from << " to " << goal);
        const float near = MouseOrbit::YawNearGoal(from, goal);
        EXPECT_LE(std::fabs(near - goal), 355);
        // At 1e30 neighbouring floats are much further apart than a turn, so no exact start can be
        // expected and only the distance to the goal is checked.
        if (from < 1e29f) {
            EXPECT_FLOAT_EQ(near, start);
        }
    }
    // Eased from the start yaw over the duration, with the flags held until the end and the
    // labels' anchors hidden at every step.
    auto shown = std::make_shared<KES::LABELS_lib::ATLAS_Labels>();
    shown->SetID("shown");
    KES::GV::get().STAGEs.main.LABELs.selectedLL->Anadir_Label(shown);
    orbit->RealXY = orbit->CurrentXY = {710, 0};
    auto turn = driver->startRoutine(orbit->RotateCamera({0, 30}, 0.2f));
    // Just above the start of 350 worked out for 710. The first step passes only if the yaw was
    // brought near the goal before easing.
    float lastYaw = 351;
    Play("", 30, [&](int) {
        // The flags are released when the turn ends, so the checks hold only while it runs.
        if (turn.done()) return;
        EXPECT_TRUE(AA().orbitando && AA().moviendo_timeline_playing);
        EXPECT_LE(orbit->RealXY.x, lastYaw);
        lastYaw = orbit->RealXY.x;
        EXPECT_FALSE(shown->Su_PuntoDeAnclaje_esta_visible);
    });
    EXPECT_TRUE(turn.done());
    EXPECT_EQ(orbit->RealXY, glm::vec2(0, 30));
    EXPECT_FALSE(AA().orbitando || AA().moviendo_timeline_playing);
}

TEST_F(EasedMoves, RotateCameraRefusesNonFiniteAngles) {
    platform::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Raised beforehand to show that a refused turn still releases both flags, as a finished one
    // does.
    AA().orbitando = AA().moviendo_timeline_playing = true;
    auto turn = driver->startRoutine(orbit->RotateCamera({nan, 0}, 1));
    EXPECT_TRUE(turn.done());
    EXPECT_FALSE(AA().orbitando || AA().moviendo_timeline_playing);
    // The current angle is checked as well as the goal: an infinite start is refused even with a
    // finite goal.
    orbit->RealXY.x = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(driver->startRoutine(orbit->RotateCamera({0, 0}, 1)).done());
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "not finite"), 2);
}

// The move belongs to the driver that started it. Stopped partway, it counts as done and leaves
// the target and the camera record where they were, without jumping to the goal.
TEST_F(EasedMoves, StoppingTheOwnersRoutinesStopsItsMoves) {
    auto move = driver->startRoutine(orbit->MoveCameraTarget({4, 0, 0}, 1));
    Play("", 5);
    const glm::vec3 reached = target->transform.position;
    EXPECT_GT(reached.x, 0);
    EXPECT_LT(reached.x, 4);
    driver->stopAllRoutines();
    Play("", 5);
    EXPECT_TRUE(move.done());
    EXPECT_EQ(target->transform.position, reached);
    EXPECT_EQ(Cam().CameraTargetCurrentPos, reached);
}

} // namespace
