/*
 * Plays wheel, Escape and pinch input through the whole pointer scene and checks what reaches the
 * stage: the wanted camera size, the active tool and the mouse step. Samples are taken either
 * after each frame or, through the probe, inside the update pass, where EscapeRELEASED and
 * CheckESC are read as a window would read them. Vectors filled once per frame are indexed by
 * frame number less one.
 */
#include "PointerScene.h"

#include "core/AtlasStage.h"
#include "core/GV.h"
#include "gui/GUI_BAR.h"
#include "gui/InterfaceWindow.h"
#include "interaction/AA_lib.h"

#include <gtest/gtest.h>

#include <vector>

using namespace atlas::test;
using KES::AA_lib::mouseStep;
using KES::AA_lib::mouseTool;

namespace {

KES::ATLAS_Stage& Stage() {
    return KES::GV::get().STAGEs.main;
}

} // namespace

using PointerWheel = PointerScene;

TEST_F(PointerWheel, ANotchAwayGrowsTheWantedSizeByATenthTwiceAndOneTowardsShrinksIt) {
    std::vector<float> sizes;
    Play("wheel.txt", 0, [&](int) { sizes.push_back(Stage().CAMARA.CurrentOrthoSize); });
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_FLOAT_EQ(sizes[1], PickScene::kOrthoSize * 1.2f);
    // Growing adds two tenths, 1.2 and not 1.1 * 1.1 = 1.21. Shrinking takes 0.8 of the grown
    // size, so a notch each way ends at 0.96 of the start.
    EXPECT_FLOAT_EQ(sizes[2], PickScene::kOrthoSize * 1.2f * 0.8f);
}

TEST_F(PointerWheel, TheWheelDoesNotZoomWhenThePointerWasOverAWindow) {
    KES::GUI_lib::InterfaceWindow cover;
    cover.TotalArea = {0, 0, 2000, 2000};
    bar->Set_EasyInterface(&cover);
    // A frame over the window first: the wheel reads the previous frame's pointer.
    PlayText("move 960 540\nnext\nnext\nwheel 1\nnext\nwheel -1\nnext\n");
    // The window is a local, so the bar must let go of its address before the test body ends.
    bar->Set_EasyInterface(nullptr);
    // This shows that neither notch worked: both together would leave 0.96 of the size, one alone
    // 1.2 or 0.8.
    EXPECT_FLOAT_EQ(Stage().CAMARA.CurrentOrthoSize, PickScene::kOrthoSize);
}

using PointerEscape = PointerScene;

TEST_F(PointerEscape, OneReleaseIsSeenInItsFrameAndTheNextAndClearsTheToolOneFrameLater) {
    Stage().ACT.AA.MouseTool = mouseTool::coloreando;
    int released = 0;
    std::vector<bool> seen;
    std::vector<mouseTool> tool;
    // Asked in the update pass, as the windows do.
    probe->onUpdate = [&] { seen.push_back(keyboard->CheckESC()); };
    Play("escape_twice.txt", 0, [&](int frame) {
        if (!released && Stage().ACT.AA.EscapeRELEASED) released = frame;
        tool.push_back(Stage().ACT.AA.MouseTool);
    });
    ASSERT_GT(released, 6);
    // Frames count from 1 and the vectors from 0; the assert above keeps released - 1 a valid
    // frame.
    const auto at = [&](int frame) { return static_cast<std::size_t>(frame - 1); };
    EXPECT_FALSE(seen[at(released - 1)]);
    EXPECT_TRUE(seen[at(released)]);
    EXPECT_TRUE(seen[at(released + 1)]);
    EXPECT_EQ(tool[at(released)], mouseTool::coloreando);
    EXPECT_EQ(tool[at(released + 1)], mouseTool::nothing);
}

TEST_F(PointerEscape, AfterAWindowActsOnItTheNextReleaseIsNotSeenForFourFrames) {
    int released = 0;
    std::vector<bool> seen;
    int frame = 0;
    probe->onUpdate = [&] {
        ++frame;
        seen.push_back(keyboard->CheckESC());
        if (!released && Stage().ACT.AA.EscapeRELEASED) {
            released = frame;
            EXPECT_TRUE(seen.back());
            keyboard->ListenESC_counter = 0; // as a window that closes on it
        }
    };
    Play("escape_twice.txt");
    ASSERT_GT(released, 0);
    for (int f = released + 1; f <= released + 4; ++f)
        EXPECT_FALSE(seen[static_cast<std::size_t>(f - 1)]) << "frame " << f;
}

using PointerPinch = PointerScene;

TEST_F(PointerPinch, ClosingFingersZoomOutByTheClampedFactorAndLiftingTheFirstIsNoClick) {
    // SetUp has already built the desktop scene, so it is taken down before the Android one is
    // made.
    TearDown();
    Build(platform::PlatformKind::Android);
    std::vector<float> sizes;
    std::vector<mouseStep> steps;
    Play("pinch_close.txt", 2, [&](int) {
        sizes.push_back(Stage().CAMARA.CurrentOrthoSize);
        steps.push_back(Stage().ACT.AA.LeftMouseStep);
    });
    ASSERT_EQ(steps[3], mouseStep::two_dragging);
    ASSERT_EQ(steps[4], mouseStep::two_dragging);
    // 184 pixels closer on a 2203-pixel diagonal asks 1.25, clamped to 1.2.
    EXPECT_FLOAT_EQ(sizes[3] / sizes[2], 1.2f);
    // The clamp applies to each frame on its own, so these two frames together grow the size by
    // 1.2 * 1.2 = 1.44.
    EXPECT_FLOAT_EQ(sizes[4] / sizes[3], 1.2f);
    EXPECT_EQ(cursor->LastClickedOD.lock(), nullptr);
    EXPECT_EQ(Count("TrazarSimpleHit"), 0);
    EXPECT_FALSE(bar->CentralMenuOpen());
}
