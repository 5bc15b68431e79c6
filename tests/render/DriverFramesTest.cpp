// The staggered per-frame driver, stepped frame by frame without GL.
#include "DriverFixture.h"

#include "interaction/MouseOrbit.h"
#include "interaction/PosicionDelPlano.h"
#include "platform/gfx/ShaderGlobals.h"
#include "render/SHADER_lib.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace atlas::test {
namespace {

class DriverFrames : public DriverFixture {
  protected:
    std::vector<std::shared_ptr<KES::ObjDat>> many(int n) {
        std::vector<std::shared_ptr<KES::ObjDat>> all;
        // The x position cycles through -3 to 3, so from the eighth structure on positions repeat
        // while the IDs stay distinct.
        for (int i = 0; i < n; ++i)
            all.push_back(structure("S" + std::to_string(i), {static_cast<float>(i % 7) - 3.0f, 0.0f, 0.0f}));
        return all;
    }
    // Marks the current frame as the latest one that changed what can be seen; objects last
    // evaluated before it become due again.
    static void changeScene() { KES::GV::get().LAUNCH.LastFrameScopable = static_cast<int>(frame()); }
};

TEST_F(DriverFrames, AfterOnePassASceneAtRestDoesNoPerObjectWork) {
    auto all = many(60);
    changeScene();
    const int64_t before = accion->evaluations;
    // Thirty frames pass through each of the 30 slots once, so the 60 objects are evaluated once
    // apiece, however they are spread over the slots.
    steps(30);
    EXPECT_EQ(accion->evaluations - before, 60) << "each object once, in its slot";
    for (const auto& od : all) {
        ASSERT_GE(od->RandomScope, 0);
        // The stamp is a frame number kept as a float; its remainder by 30 must be the object's
        // slot.
        EXPECT_EQ(static_cast<int>(od->LastFrameScoped) % 30, od->RandomScope);
    }
    const int64_t settled = accion->evaluations;
    // Three more full passes: the scene mark has not moved, so the counter must stay where it is.
    steps(90);
    EXPECT_EQ(accion->evaluations, settled);
}

TEST_F(DriverFrames, WhileOrbitingEachObjectIsEvaluatedOncePer30FramesInItsSlot) {
    auto all = many(45);
    // Keyed by raw pointer, which is fine while the vector above keeps the objects alive.
    std::map<const KES::ObjDat*, std::vector<int64_t>> seen;
    AA().orbitando = true;
    step(); // the first frame sees the orbit only in the next one
    for (int i = 0; i < 90; ++i) {
        step();
        // A stamp equal to the current frame means the object was evaluated in this very step.
        // Over 90 frames that must happen 90 / 30 = 3 times.
        for (const auto& od : all)
            if (static_cast<int64_t>(od->LastFrameScoped) == frame()) seen[od.get()].push_back(frame());
    }
    for (const auto& od : all) {
        const auto& frames = seen[od.get()];
        ASSERT_EQ(frames.size(), 3u) << od->informacion->ID();
        for (const int64_t f : frames)
            EXPECT_EQ(f % 30, od->RandomScope);
    }
}

TEST_F(DriverFrames, ForcedScanStampsEveryCompleteObjectAndSkipsPlanesAndIncompleteOnes) {
    auto all = many(10);
    auto incomplete = structure("INCOMPLETE");
    incomplete->AdVSB.LOAD_COMPLETED = false;
    auto plane = structure("PLANE", {}, glm::vec3(2.0f), 8, KES::SceneObjectType::image2D);
    steps(3);
    // Enabled after the steps, so the check at the end sees only what the forced scan does to the
    // plane.
    rendererOf(*plane).enabled = true;
    const int64_t before = accion->evaluations;
    // Called directly, without a step, so the frame number stays put and the stamps can be
    // compared with frame(). Passing true ignores the slots: ten objects are handled at once
    // instead of over a pass.
    accion->Check_SCOPES(true);
    for (const auto& od : all)
        EXPECT_EQ(od->LastFrameScoped, static_cast<float>(frame()));
    EXPECT_EQ(incomplete->LastFrameScoped, -1.0f) << "stays due until its bounds are complete";
    EXPECT_EQ(accion->evaluations - before, 10) << "the plane is stamped but not evaluated";
    EXPECT_TRUE(rendererOf(*plane).enabled);
}

TEST_F(DriverFrames, AnObjectEvaluatedInTheScopableFrameWaitsForItToMoveOn) {
    auto od = structure("A");
    step();
    changeScene();
    // Adding 30 does not change the remainder, so this is the slot of the current frame.
    od->RandomScope = static_cast<int>((frame() + 30) % 30);
    od->LastFrameScoped = static_cast<float>(frame()); // evaluated in that very frame
    const int64_t before = accion->evaluations;
    // The slot comes round twice, yet a stamp equal to the scene mark does not count as older than
    // it, so nothing is due.
    steps(60);
    EXPECT_EQ(accion->evaluations, before);
    // Now the mark is later than the stamp, and one pass of 30 frames brings exactly one
    // evaluation.
    changeScene();
    steps(30);
    EXPECT_EQ(accion->evaluations, before + 1);
}

TEST_F(DriverFrames, CutDragEdges) {
    auto od = structure("A");
    struct Case {
        const char* name;
        // A pointer to member lets one loop drive a different drag flag in each case.
        bool KES::AA_lib::Actions::*flag;
        bool follower;
        // Ending a plane slide refreshes nothing when the plane follows the camera target. The
        // exemption covers plane slides only: a sphere slide with the same follower setting still
        // refreshes once.
        int refreshesOnEnd;
    };
    const Case cases[] = {
        {"plane slide", &KES::AA_lib::Actions::deslizando_plano_MOUSE, false, 1},
        {"plane slide, plane follows the target", &KES::AA_lib::Actions::deslizando_plano_ALT, true, 0},
        {"plane turn", &KES::AA_lib::Actions::orientando_plano, false, 1},
        {"sphere slide, plane follows the target", &KES::AA_lib::Actions::deslizando_bisturi_MOUSE, true, 1},
        {"sphere turn", &KES::AA_lib::Actions::orientando_bisturi, false, 1},
    };
    auto plane = platform::Scene::current().createObject("PLANO1")->addComponent<PosicionDelPlano>();
    // SetUp created the driver before this plane existed, so its creation step is run again to
    // look the plane up.
    accion->onCreate(); // finds the plane
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plane->CAMERATARGET_Follower = c.follower;
        // The counters keep growing from case to case, so each case measures from its own starting
        // values.
        const int culls = backCulling->CullsDisabled, refreshes = backCulling->Refreshes;
        AA().*c.flag = true;
        step();
        EXPECT_EQ(backCulling->CullsDisabled, culls + 1);
        // Holding the drag is not a new edge: the cull-back shaders are dropped on the first frame
        // and not again.
        steps(3);
        EXPECT_EQ(backCulling->CullsDisabled, culls + 1);
        AA().*c.flag = false;
        step();
        EXPECT_EQ(backCulling->Refreshes, refreshes + c.refreshesOnEnd);
    }
    // Both cuts dragged from the same frame: the cull-back shaders are dropped once.
    const int culls = backCulling->CullsDisabled;
    AA().orientando_plano = AA().deslizando_bisturi_ALT = true;
    step();
    EXPECT_EQ(backCulling->CullsDisabled, culls + 1);
}

TEST_F(DriverFrames, EveryTwentiethFrustumCallRefreshesTheShadows) {
    viewMode->Load_Quality(3);
    stage().CAMARA.CurrentOrthoSize = 10; // below the preset's limit of 20: hard shadows
    for (int call = 1; call <= 60; ++call) {
        // Cleared before each call, so hard shadows afterwards can only come from a refresh made
        // by that call. With a count starting at zero, this happens on calls 20, 40 and 60.
        luz->shadows = platform::LightShadows::None;
        accion->actualizar_frustrum();
        const bool refreshed = luz->shadows == platform::LightShadows::Hard;
        EXPECT_EQ(refreshed, call % 20 == 0) << call;
    }
}

TEST_F(DriverFrames, ShaderGlobalsGoOutEvery30FramesWithTheirValues) {
    auto orbit = camera->sceneObject().addComponent<MouseOrbit>();
    stage().CAMARA.CurrentOrthoSize = 12.5f;
    stage().ATENUACION.Calibre2 = 3;
    stage().CAMARA.distance = 42;
    stage().CAMARA.fogColor = {0.04f, 0.04f, 0.04f, 0.0f};
    std::vector<int64_t> sent;
    for (int i = 0; i < 65; ++i) {
        // Emptied before each frame, so a value found below was sent in this frame and is not left
        // over from an earlier one.
        platform::ShaderGlobals::reset();
        // Only the clock and the orbit component are advanced here. Calling step() would run the
        // driver as well and mix its work into the result.
        platform::FrameClock::beginFrame(platform::FrameClock::fixedStep());
        orbit->update();
        if (!platform::ShaderGlobals::findFloat(KES::SHADER_lib::kLerpedCalibre)) continue;
        sent.push_back(frame());
        EXPECT_EQ(platform::ShaderGlobals::findFloat(KES::SHADER_lib::kLerpedCalibre), 12.5f);
        EXPECT_EQ(platform::ShaderGlobals::findFloat(KES::SHADER_lib::kCalibre2), 3.0f);
        EXPECT_EQ(platform::ShaderGlobals::findFloat(KES::SHADER_lib::kMinimaDistancia), 42.0f);
        EXPECT_EQ(platform::ShaderGlobals::findVector(KES::SHADER_lib::kAtenuacionColor),
                  glm::vec4(0.04f, 0.04f, 0.04f, 0.0f));
    }
    // Sent on the first frame and then 30 frames apart; the 65 frames are enough to show three
    // sends and stop before the fourth at 91.
    EXPECT_EQ(sent, (std::vector<int64_t>{1, 31, 61}));
}

TEST_F(DriverFrames, ForcedVisibilityOnlyInA3DViewer) {
    auto od = structure("A");
    rendererOf(*od).enabled = false;
    // In a layout stage the call must leave the hidden renderer alone; the same call after the
    // stage type changes back shows it.
    stage().StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::HtmlLayout;
    accion->Forzar_Visibilidad();
    EXPECT_FALSE(rendererOf(*od).enabled);
    stage().StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
    accion->Forzar_Visibilidad();
    EXPECT_TRUE(rendererOf(*od).enabled);
}

TEST_F(DriverFrames, CameraMovesMarkTheSceneAndTheTimeWindow) {
    structure("A");
    stage().CAMARA.distance = 80;
    AA().zooming = true;
    step();
    // This second step runs with the zoom already rolled over into the previous frame's state.
    step();
    EXPECT_EQ(KES::GV::get().LAUNCH.LastFrameScopable, frame());
    EXPECT_FLOAT_EQ(stage().ATENUACION.MinimaDistancia, 80);
    const float now = static_cast<float>(platform::FrameClock::time());
    // The window reaches one unit of clock time to either side of the current moment.
    EXPECT_FLOAT_EQ(KES::GV::get().MOUSE.TimeStart, now - 1);
    EXPECT_FLOAT_EQ(KES::GV::get().MOUSE.TimeFinal, now + 1);
}

} // namespace
} // namespace atlas::test
