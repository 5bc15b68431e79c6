/*
 * Checks what a scene record holds right after the global state is built, and the small rules of
 * some of its parts: the timeline search, the puzzle's way back and the image effect slots. Values
 * that depend on the screen are read once, during the build, so a test that changes the screen
 * must rebuild the globals afterwards and fetch the scene again.
 */
#include "annotation/LabelRecords.h"
#include "core/GV.h"
#include "platform/system/SystemInfo.h"
#include "support/system/FreshGlobals.h"

using namespace KES;

namespace {

using SceneRecord = atlas::test::FreshGlobals;

TEST_F(SceneRecord, AFreshSceneRecordStartsEmpty) {
    const auto& stage = GV::get().STAGEs.main;
    EXPECT_FALSE(stage.NULL_);
    EXPECT_EQ(stage.StageType, ENVIRONMENT_lib::ATLAS_StageTypes::undefined);
    EXPECT_EQ(stage.onloadmsg.time, 60);
    EXPECT_TRUE(stage.onloadmsg.msg.TransMsg.empty());
    for (auto* list : {&stage.GOs.InPlay, &stage.GOs.InLoading, &stage.GOs.InFrustrum, &stage.GOs.OutFrustrum,
                       &stage.GOs.Inactive}) {
        EXPECT_EQ(list->n_counter, 0);
        EXPECT_EQ(list->objs.size(), 50u);
    }
    EXPECT_EQ(stage.LABELs.selectedLL->Labels.size(), 2000u);
    EXPECT_EQ(stage.TIMELINE.timekeys.size(), 20u);
    EXPECT_EQ(stage.ACT.CurrentColor, glm::vec4(1, 0.7f, 0, 1));
}

TEST_F(SceneRecord, ScreenDependentFieldsReadTheScreenWhenBuilt) {
    // The width of 801 halves to 400, with the fraction dropped. Maxi follows the third value: 300
    // gives 30, but 72 gives 10 where a plain tenth would be 7.2.
    platform::SystemInfo::setScreen(801, 600, 300);
    GV::Rebuild();
    const auto& stage = GV::get().STAGEs.main;
    EXPECT_EQ(stage.CAMARA.CameraScreenCenter, glm::vec2(400, 300));
    EXPECT_FLOAT_EQ(stage.LABELs.Maxi, 30);
    platform::SystemInfo::setScreen(800, 600, 72);
    GV::Rebuild();
    EXPECT_FLOAT_EQ(GV::get().STAGEs.main.LABELs.Maxi, 10);
}

TEST_F(SceneRecord, TimelineSearchStopsAtTheFirstEmptySlot) {
    auto& timeline = GV::get().STAGEs.main.TIMELINE;
    auto key = [](const std::string& md5) {
        auto k = std::make_shared<TIMELINE_lib::TimeKey>();
        k->SetID("");
        k->md5_id = md5;
        return k;
    };
    timeline.timekeys[0] = key("a");
    // Slot 1 stays empty, so the search ends there and the key in slot 2 is out of reach. Keys
    // must be stored without gaps to be found.
    timeline.timekeys[2] = key("c"); // after a gap
    EXPECT_EQ(timeline.FindByMD5ID("a"), timeline.timekeys[0]);
    EXPECT_EQ(timeline.FindByMD5ID("c"), nullptr);
}

TEST_F(SceneRecord, PuzzleGoesBackOnlyFromAPositiveStep) {
    auto& puzzle = GV::get().STAGEs.main.PUZZLE;
    EXPECT_FALSE(puzzle.GetPrevUrl());
    EXPECT_EQ(puzzle.puzzle_tree_pos, -1);
    puzzle.puzzle_tree_urls = {"lpa=1", "lpa=2"};
    // Position 0 is the first step and has nothing before it, so the call returns no address and
    // leaves the position alone. From position 1 it moves to 0 and returns the entry there,
    // "lpa=1". The starting position of -1 is refused in the same way.
    puzzle.puzzle_tree_pos = 0;
    EXPECT_FALSE(puzzle.GetPrevUrl());
    EXPECT_EQ(puzzle.puzzle_tree_pos, 0);
    puzzle.puzzle_tree_pos = 1;
    EXPECT_EQ(puzzle.GetPrevUrl(), "lpa=1");
    EXPECT_EQ(puzzle.puzzle_tree_pos, 0);
}

TEST_F(SceneRecord, ImageEffectBlendersGetFiveSlots) {
    auto& fx = GV::get().STAGEs.main.IEFFECTS;
    // The slots do not exist until Create_IeBLENDERS is called, so indexing them earlier would be
    // out of range.
    EXPECT_TRUE(fx.IeBLENDERS.empty());
    fx.Create_IeBLENDERS();
    EXPECT_EQ(fx.IeBLENDERS.size(), 5u);
}

} // namespace
