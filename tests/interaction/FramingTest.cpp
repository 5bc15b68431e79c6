/*
 * Checks how the camera is moved for the user: framing the selection, turning to a fixed view and
 * running the turntable. Each action sets its targets or starts a routine, and the frames played
 * afterwards carry it out, so the tests look at the state both right after the call and once the
 * movement has ended. The shared flags for zooming, gliding, orbiting and turning tell when that
 * is.
 */
#include "CameraFrames.h"

#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/FrameClock.h"
#include "platform/base/LogCapture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace atlas::test;

namespace {

KES::AA_lib::Actions& AA() {
    return KES::GV::get().STAGEs.main.ACT.AA;
}
KES::GV_packs::CAMARA& Cam() {
    return KES::GV::get().STAGEs.main.CAMARA;
}

class Framing : public CameraFrames {
  protected:
    // Ten boxes in a row; returns them.
    std::vector<std::shared_ptr<KES::ObjDat>> TenBoxes() {
        // The centres run from x = -9 to 9 in steps of 2, with heights cycling through -1, 0 and 1
        // and sizes growing from 1.0 to 1.9. Different pairs therefore give joint boxes of
        // different shapes.
        std::vector<std::shared_ptr<KES::ObjDat>> boxes;
        for (int i = 0; i < 10; ++i)
            boxes.push_back(
                pick->addBox("BOX" + std::to_string(i),
                             {-9.0f + 2.0f * static_cast<float>(i), static_cast<float>(i % 3) - 1, 0},
                             1.0f + 0.1f * static_cast<float>(i)));
        return boxes;
    }
    // Writes the flag directly, so the counters of the structures in play have to be refreshed by
    // hand.
    static void Select(KES::ObjDat& od) {
        od.AdH._selected = true;
        KES::GV::get().STAGEs.main.GOs.InPlay.RefreshCounters();
    }
    // Frames until the zoom and the glide have ended.
    int Settle() {
        // The limit keeps a movement that never ends from hanging the test. A result of 3000 means
        // it did not settle, which the caller asserts against.
        int frames = 0;
        while ((AA().zooming || AA().moviendo_CameraTarget) && frames < 3000) {
            Play("", 1);
            ++frames;
        }
        return frames;
    }
    // The span of the box in the viewport of the main camera.
    glm::vec2 Span(const platform::Bounds& box) const {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p{corner & 1 ? box.max().x : box.min().x, corner & 2 ? box.max().y : box.min().y,
                              corner & 4 ? box.max().z : box.min().z};
            const glm::vec2 v = glm::vec2(pick->camera().worldToViewportPoint(p));
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        return hi - lo;
    }
};

TEST_F(Framing, TheSelectedBoxesFillTheViewAlongTheTighterDirection) {
    struct Case {
        const char* name;
        float yaw;
        int first, second;
    } cases[] = {{"from the front", 0, 2, 7}, {"neighbours", 0, 4, 5}, {"turned", 40, 1, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh scene, as boxes and selections from the previous one would
        // change the joint bounds.
        TearDown();
        SetUp();
        auto boxes = TenBoxes();
        // A selected structure without a collider takes no part.
        auto bare = pick->addBox("BARE", {40, 40, 0}, 3);
        // The box stands far away at (40, 40, 0), so counting it would visibly move the centre and
        // widen the view.
        platform::Scene::current().destroy(*bare->gameObject->getComponent<platform::MeshCollider>());
        Select(*bare);
        Select(*boxes[c.first]);
        Select(*boxes[c.second]);
        // Wanted and current angles are set together, so the camera is not still turning while the
        // framing is measured.
        orbit->RealXY = orbit->CurrentXY = {c.yaw, 0};
        orbit->RefreshCamLocation();
        Play("", 1);
        platform::Bounds joint = boxes[c.first]->gameObject->getComponent<platform::MeshCollider>()->bounds();
        const auto other = boxes[c.second]->gameObject->getComponent<platform::MeshCollider>()->bounds();
        joint = platform::Bounds::fromMinMax(glm::min(joint.min(), other.min()),
                                             glm::max(joint.max(), other.max()));

        tools->FRAME();
        // The goal is set at once, while the target object reaches it only after the frames that
        // Settle plays.
        EXPECT_EQ(Cam().CameraTargetRealPos, joint.center);
        ASSERT_LT(Settle(), 3000);
        // The tolerance grows with the view size, as a fixed distance would be stricter for wide
        // views than for close ones.
        EXPECT_LT(glm::distance(target->transform.position, joint.center), 0.01f * Cam().CurrentOrthoSize);
        const glm::vec2 span = Span(joint);
        // The longer direction fills the view and the other must stay below 1, so nothing of the
        // selection is cut off.
        EXPECT_NEAR(std::max(span.x, span.y), 1.0f, 0.01f);
        EXPECT_LT(std::min(span.x, span.y), 1.0f);
    }
}

// Nothing in play gives the origin as the target and 0 as the size. The zoom still starts, and one
// frame later the size has been raised to the smallest allowed, 0.25.
TEST_F(Framing, AnEmptySceneAsksForNoSizeAndGetsTheSmallest) {
    Cam().CameraTargetRealPos = {1, 1, 1};
    tools->FRAME();
    EXPECT_EQ(Cam().CameraTargetRealPos, glm::vec3(0));
    EXPECT_EQ(Cam().CurrentOrthoSize, 0);
    EXPECT_TRUE(AA().zooming);
    Play("", 1);
    EXPECT_FLOAT_EQ(Cam().CurrentOrthoSize, 0.25f);
}

// Whole turns are added or removed until the yaw lies from 0 up to but not including 360: -390 +
// 720 = 330, 725 - 720 = 5, and 360 becomes 0.
TEST_F(Framing, AFixedViewStoresTheCurrentYawWithinATurnThenSetsTheWantedAngles) {
    EXPECT_EQ(kCameraViews.size(), 6u);
    EXPECT_STREQ(kCameraViews[0].image, "TX_Camara_A");
    EXPECT_EQ(kCameraViews[5].yawPitch, glm::vec2(180, -90));
    const float cases[][2] = {{-30, 330}, {-390, 330}, {725, 5}, {360, 0}};
    for (const auto& [yaw, stored] : cases) {
        SCOPED_TRACE(yaw);
        platform::LogCapture log;
        orbit->CurrentXY = {yaw, 0};
        // The routine runs up to its first wait inside this call, so the checks below hold before
        // any frame is played.
        auto turn = tools->startRoutine(tools->RotateCamera(kCameraViews[2].yawPitch));
        EXPECT_FLOAT_EQ(orbit->CurrentXY.x, stored);
        EXPECT_TRUE(log.contains("yaw after " + std::to_string(stored)));
        EXPECT_EQ(orbit->RealXY, glm::vec2(90, 0));
        EXPECT_TRUE(AA().orbitando);
        // Pins the length of the routine: still running after four frames, finished after the
        // fifth.
        Play("", 4);
        EXPECT_FALSE(turn.done());
        Play("", 1);
        EXPECT_TRUE(turn.done());
    }
}

// The second round starts two turntables at once. Each adds its own share, so the step doubles to
// 40 degrees a second, and one press must stop both.
TEST_F(Framing, TheTurntableAddsTwentyDegreesASecondUntilThePointerIsPressed) {
    TenBoxes();
    const float dt = static_cast<float>(platform::FrameClock::fixedStep());
    for (int tables = 1; tables <= 2; ++tables) {
        SCOPED_TRACE(tables);
        orbit->RealXY = {0, 0};
        for (int i = 0; i < tables; ++i)
            tools->startRoutine(tools->CARROUSSELL());
        auto& first = *KES::GV::get().STAGEs.main.GOs.InPlay.objs[0];
        // The nearest-point refresh is seen as the box point being found again.
        const glm::vec3 unset(1e6f);
        // One box point and an impossible nearest point make the refresh visible: as soon as the
        // value differs from the marker, the search has run. The marker is put back after each
        // sighting to catch the next one.
        first.AdVSB.Vertex_Cubical_Bounds = std::make_shared<std::vector<glm::vec3>>(1, glm::vec3(0.0f));
        first.AdVSB.punto_mas_cercano_cubical = unset;
        int checks = labels->visibilityChecks;
        float previous = 0;
        int turned = 0, pressedAt = 0;
        Play("wait 99\nmove 10 10\npress left\nnext\nrelease left\nnext", 110, [&](int frame) {
            // The work is spread over a cycle of 40 frames, with the label check at remainder 5
            // and the nearest-point search at 20, so the two never share a frame.
            const int64_t f = platform::FrameClock::frameCount() % 40;
            // Once pressed, the camera's coming to rest asks for a label check of its own.
            if (labels->visibilityChecks != checks) {
                EXPECT_TRUE(pressedAt || f == 5) << frame;
                checks = labels->visibilityChecks;
            }
            if (first.AdVSB.punto_mas_cercano_cubical != unset) {
                EXPECT_EQ(f, 20) << frame;
                first.AdVSB.punto_mas_cercano_cubical = unset;
            }
            if (KES::GV::get().MOUSE.Pressed && !pressedAt) pressedAt = frame;
            const float step = orbit->RealXY.x - previous;
            previous = orbit->RealXY.x;
            if (step != 0) {
                ++turned;
                EXPECT_NEAR(step, 20 * dt * static_cast<float>(tables), 1e-4) << frame;
                EXPECT_FALSE(pressedAt) << frame;
            }
            // Started between frames: raised in the first, turning from the third.
            EXPECT_EQ(AA().carroussell, !pressedAt) << frame;
        });
        // Makes sure that the turntable ran for more than two full cycles before the press, enough
        // for the periodic checks to show.
        ASSERT_GT(pressedAt, 90);
        // The yaw changes from frame 3 up to the one before the press. A press seen in frame 100
        // would mean frames 3 to 99, which is 97 steps.
        EXPECT_EQ(turned, pressedAt - 3);
        EXPECT_GE(labels->visibilityChecks, 2);
    }
}

} // namespace
