/*
 * Drives the per-frame work of the resources script and the memory helpers, then reads the outcome
 * from the global state. The fixture resets the globals and adds the script to a scene object;
 * runFrames then advances the scene so that pointer motion, interaction flags and delayed start
 * steps take effect. The memory tests instead call the release check directly, with the random
 * draw fixed so that chance plays no part. Idle state, running downloads and a counter together
 * decide whether that check releases anything.
 */
#include "core/GV.h"
#include "core/MEM_lib.h"
#include "core/RESOURCES_Script.h"
#include "platform/base/AssetRelease.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Random.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "support/system/FreshGlobals.h"

using namespace KES;
using atlas::test::runFrames;

namespace {

struct FrameHooks : atlas::test::FreshGlobals {
    void SetUp() override {
        FreshGlobals::SetUp();
        platform::Scene::current().createObject("RESOURCES")->addComponent<RESOURCES_Script>();
    }
};

TEST_F(FrameHooks, PointerDeltasDecayToRestOnEachAxisApart) {
    auto& m = GV::get().MOUSE;
    platform::Input::setMousePosition({100, 100});
    // The first move from the start position is itself a jump. These frames let its smoothed value
    // decay to exactly 0, so the drag below is measured alone.
    runFrames(200); // settle from the start position
    ASSERT_EQ(m.differenceX_interpolated, 0);
    ASSERT_EQ(m.differenceY_interpolated, 0);
    platform::Input::setMousePosition({100, 90}); // a vertical drag
    runFrames(1);
    EXPECT_EQ(m.differenceX, 0);
    // The difference is the last position minus the current one, 100 - 90 = 10, so a falling
    // coordinate gives a positive value.
    EXPECT_EQ(m.differenceY, 10);
    EXPECT_EQ(m.differenceX_interpolated, 0);
    EXPECT_GT(m.differenceY_interpolated, 0);

    float previous = m.differenceY_interpolated;
    for (int i = 0; i < 200 && m.differenceY_interpolated != 0; ++i) {
        runFrames(1);
        if (m.differenceY_interpolated != 0) {
            // With the pointer at rest each frame keeps 85% of the smoothed value. Once the
            // magnitude would fall under 0.05 it becomes exactly 0: 0.058 would go to 0.0493 and
            // so to 0. Without that cut the decay would linger at tiny values.
            EXPECT_NEAR(m.differenceY_interpolated, previous * 0.85f, 1e-4f);
            EXPECT_GE(std::fabs(m.differenceY_interpolated), 0.05f);
        }
        previous = m.differenceY_interpolated;
    }
    EXPECT_EQ(m.differenceY_interpolated, 0);
    EXPECT_EQ(m.last_Screen, glm::vec2(100, 90));
}

TEST_F(FrameHooks, LatePassRollsTheInteractionStateOver) {
    auto& act = GV::get().STAGEs.main.ACT;
    act.AA.desplazar_CameraTarget_MANUALMENTE = true;
    act.AA.zooming = true;
    runFrames(1);
    // The frame's flags are copied to LAST before the drag flag is cleared, so later code can
    // still see what the previous frame did.
    EXPECT_TRUE(act.LAST.zooming);
    EXPECT_FALSE(act.AA.parado);
    EXPECT_FALSE(act.AA.permitir_Corout_2o_plano);
    EXPECT_FALSE(act.AA.desplazar_CameraTarget_MANUALMENTE);
    act.AA.zooming = false;
    runFrames(1);
    // Rest, and with it the permission for background coroutines, returns only after a frame with
    // neither dragging nor zooming.
    EXPECT_TRUE(act.AA.parado);
    EXPECT_TRUE(act.AA.permitir_Corout_2o_plano);
}

TEST_F(FrameHooks, MemoryIsReleasedOnTheFirstIdleDrawAfterALoad) {
    auto& software = GV::get().SOFTWARE;
    GV::get().STAGEs.main.ACT.AA.parado = true;
    // What a composition load does at its end.
    software.NeedToFreemRAM = true;
    // The count of 10 lets the next successful draw release memory at once, without first
    // collecting idle draws.
    software.NeedToFreeRAM_counter += 10;
    // The count is already high enough, but a draw of 0.9 misses, so the request stays pending.
    platform::Random::setFixedValue(0.9f); // no draw
    MEM_lib::Evaluar_FreeRAM();
    EXPECT_TRUE(software.NeedToFreemRAM);

    platform::LogCapture log;
    platform::Random::setFixedValue(0.0001f);
    // The draw now succeeds while the view is at rest. One release runs, and both the request and
    // the count are reset so that later draws do not repeat it.
    MEM_lib::Evaluar_FreeRAM();
    EXPECT_FALSE(software.NeedToFreemRAM);
    EXPECT_EQ(software.NeedToFreeRAM_counter, 0);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "FreeGC_and_Assets"), 1);
    EXPECT_EQ(platform::AssetRelease::unloadCount(), 1);
}

TEST_F(FrameHooks, ABusyDrawResetsTheCountSoTenIdleDrawsAreNeeded) {
    auto& gv = GV::get();
    gv.STAGEs.main.ACT.AA.parado = true;
    gv.SOFTWARE.NeedToFreemRAM = true;
    gv.SOFTWARE.NeedToFreeRAM_counter = 10;
    gv.ENLACER.descargas_en_curso = 1;
    // A draw of 0 succeeds on each call, so every call below counts.
    platform::Random::setFixedValue(0.0f);
    // One download is running, so this successful draw counts as busy: the 10 already gathered go
    // back to 0 and the request stays pending.
    MEM_lib::Evaluar_FreeRAM();
    EXPECT_EQ(gv.SOFTWARE.NeedToFreeRAM_counter, 0);
    gv.ENLACER.descargas_en_curso = 0;
    // Nine idle draws bring the count to 9, one short. The tenth call below releases.
    for (int i = 0; i < 9; ++i)
        MEM_lib::Evaluar_FreeRAM();
    EXPECT_TRUE(gv.SOFTWARE.NeedToFreemRAM);
    MEM_lib::Evaluar_FreeRAM();
    EXPECT_FALSE(gv.SOFTWARE.NeedToFreemRAM);
}

TEST_F(FrameHooks, GrowBuiltinDoublesAndGivesAnEmptyArrayOneSlot) {
    std::vector<int> empty;
    MEM_lib::Grow_Builtin(empty);
    // Doubling a size of 0 would stay at 0, so an empty array is given one slot instead.
    EXPECT_EQ(empty.size(), 1u);
    std::vector<int> fifty(50, 7);
    MEM_lib::Grow_Builtin(fifty);
    ASSERT_EQ(fifty.size(), 100u);
    EXPECT_EQ(fifty[49], 7);
    // Old elements keep their places and the added half is value-initialised, so ints start at 0.
    EXPECT_EQ(fifty[50], 0);
}

TEST_F(FrameHooks, DelayedStartStepsWaitForTheEndOfTheFrame) {
    auto script = platform::Scene::current().find("RESOURCES")->getComponent<RESOURCES_Script>();
    platform::Scene::current().start();
    // Starting a routine runs it no further than its first wait, so the checks below still find no
    // table and no texture. One full frame lets both finish.
    script->startRoutine(script->CreateComunicationTypes_Retrasado());
    script->startRoutine(script->LOAD_OFICIAL_TEXTURES_Retrasado());
    EXPECT_TRUE(GV::get().ENLACER.CTs.empty());
    EXPECT_EQ(GV::get().RESOURCES.Resources_ARRAY.Find("DIFF_NULL"), nullptr);
    runFrames(1);
    EXPECT_EQ(GV::get().ENLACER.CTs.size(), 100u);
    for (auto id : {"DIFF_NULL", "MC_NULL", "BM_NULL", "ALPHA_NULL"}) {
        auto texture = GV::get().RESOURCES.Resources_ARRAY.Find(id);
        ASSERT_NE(texture, nullptr) << id;
        EXPECT_EQ(texture->type, AtlasType::ATLAS_Texture);
        EXPECT_TRUE(texture->deserialized);
    }
}

} // namespace
