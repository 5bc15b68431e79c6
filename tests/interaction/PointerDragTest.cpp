/*
 * Checks which tool a drag takes, for how long, and what the release leaves behind. Most tests
 * record the tool after each frame of a script and compare it with the expected frame ranges, then
 * look at the camera for the effect. Where the press lands and which button is used decide between
 * orbiting, panning and zooming. Frames count from 1 and the vectors from 0, so frame f is at
 * index f - 1.
 */
#include "PointerScene.h"

#include "core/AtlasStage.h"
#include "core/GV.h"
#include "interaction/AA_lib.h"

#include <gtest/gtest.h>

using namespace atlas::test;
using KES::AA_lib::mouseTool;

namespace {

KES::AA_lib::Actions& AA() {
    return KES::GV::get().STAGEs.main.ACT.AA;
}
KES::GV_packs::CAMARA& Cam() {
    return KES::GV::get().STAGEs.main.CAMARA;
}

} // namespace

using PointerDrag = PointerScene;

TEST_F(PointerDrag, ADragInsideTheViewOrbitsFromItsSecondFrameAndTheReleaseGivesTheToolBack) {
    // Frames: 1 press, 2 held, 3 first drag frame, 4.. later drag frames, 10 release.
    std::vector<mouseTool> tools;
    std::vector<float> yaws;
    Play("drag_orbit.txt", 3, [&](int) {
        tools.push_back(AA().MouseTool);
        yaws.push_back(orbit->RealXY.x);
    });
    // Ten script frames and the 3 extra ones. It must stop the test here on a mismatch, since the
    // fixed indexes below would otherwise run past the end.
    ASSERT_EQ(tools.size(), 13u);
    EXPECT_EQ(tools[2], mouseTool::nothing) << "the first drag frame only looks at what was pressed";
    for (int f = 4; f <= 9; ++f)
        EXPECT_EQ(tools[static_cast<std::size_t>(f - 1)], mouseTool::orbitando) << "frame " << f;
    EXPECT_EQ(tools[9], mouseTool::nothing) << "the release gives the tool back";
    // 30 pixels to the right at 96 dpi asks 171 degrees: one capped step of 10 a frame once the
    // orbit flag is up.
    EXPECT_FLOAT_EQ(yaws[7] - yaws[6], 10.0f);
    EXPECT_FLOAT_EQ(yaws[8] - yaws[7], 10.0f);
    EXPECT_GT(yaws[8], 0.0f);
}

// The shift is measured in screen pixels on a structure that the drag does not move itself, so it
// comes from the camera. The margin of 20 checks the direction and a clear movement, not that the
// content keeps exact pace with the pointer.
TEST_F(PointerDrag, ADragStartingOutsideTheViewPansAndTheContentFollowsThePointer) {
    const float before = pick->screenOf(middle->gameObject->transform.position).x;
    std::vector<mouseTool> tools;
    Play("drag_pan.txt", 30, [&](int) { tools.push_back(AA().MouseTool); });
    for (int f = 4; f <= 9; ++f)
        EXPECT_EQ(tools[static_cast<std::size_t>(f - 1)], mouseTool::panning) << "frame " << f;
    EXPECT_EQ(tools[9], mouseTool::nothing);
    const float after = pick->screenOf(middle->gameObject->transform.position).x;
    EXPECT_GT(after - before, 20.0f) << "the pointer moved 240 pixels to the right";
    EXPECT_EQ(orbit->RealXY.x, 0.0f) << "a pan does not turn";
}

// Zooming takes over on frame 3, one frame earlier than the left drag's tools. Starting from the
// label tool shows that the release restores the tool in use before, and not simply `nothing`.
TEST_F(PointerDrag, ARightDragWithTheLabelToolZoomsAndGivesTheLabelToolBack) {
    AA().MouseTool = mouseTool::etiquetando;
    const float size = Cam().CurrentOrthoSize;
    std::vector<mouseTool> tools;
    Play("drag_right_zoom.txt", 3, [&](int) { tools.push_back(AA().MouseTool); });
    EXPECT_EQ(tools[1], mouseTool::etiquetando);
    for (int f = 3; f <= 9; ++f)
        EXPECT_EQ(tools[static_cast<std::size_t>(f - 1)], mouseTool::zooming) << "frame " << f;
    EXPECT_EQ(tools[9], mouseTool::etiquetando);
    EXPECT_NE(Cam().CurrentOrthoSize, size);
    // The tool is active for seven frames, 3 to 9, but the log line is written once.
    EXPECT_EQ(Count("Zooming"), 1);
}

TEST_F(PointerDrag, APressOnTheLeftToolbarReleasedOverTheViewDoesNothingAndTheNextClickWorks) {
    bar->LEFT_windowRectangle = {0, 0, 100, static_cast<float>(kHeight)};
    Play("drag_from_toolbar.txt", 1, [&](int frame) {
        // By frame 5 the release has happened and the next click has not. IgnoreUntilNext must
        // already be back at 0, or that click would be swallowed as well.
        if (frame == 5) {
            EXPECT_EQ(cursor->LastClickedOD.lock(), nullptr) << "the release over the view is swallowed";
            EXPECT_EQ(cursor->IgnoreUntilNext, 0);
            EXPECT_EQ(Count("TrazarSimpleHit"), 0);
            EXPECT_EQ(KES::GV::get().STAGEs.main.GOs.InPlay.n_selected, 0);
            EXPECT_EQ(Count("HitLabel  "), 0);
            EXPECT_EQ(KES::GV::get().STAGEs.main.LABELs.selectedLL->count, 0);
        }
    });
    EXPECT_EQ(cursor->LastClickedOD.lock(), middle) << "the next click works";
}

// The flags are raised by hand and read only after the first scripted frame, the press itself, so
// stopping them at a later frame or at the release would fail.
TEST_F(PointerDrag, APressStopsAGlideAnOrbitAndAZoomAtOnce) {
    PlayText("next");
    AA().orbitando = AA().moviendo_CameraTarget = AA().zooming = true;
    Play("press_short_hold.txt", 0, [&](int frame) {
        if (frame != 1) return;
        EXPECT_FALSE(AA().orbitando);
        EXPECT_FALSE(AA().moviendo_CameraTarget);
        EXPECT_FALSE(AA().zooming);
    });
}
