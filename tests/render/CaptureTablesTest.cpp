// The capture tools' tables: tile offsets, the off-centre projection and the turntable steps.
#include "interaction/MouseOrbit.h"
#include "platform/gfx/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/CameraProjecter_Script.h"
#include "render/LargeScreenshot.h"
#include "render/ScreenShot_Script.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {

// For S tiles a side the offsets run from -(S - 1) to S - 1 in steps of 2, which gives S² entries.
// Sizes 3 and 4 go column by column from the left, each from top to bottom: for S = 4, entry 6 is
// column 1, row 2, so (-3 + 2, 3 - 4) = (-1, -1). Size 2 begins with the right column instead.
TEST(CaptureTables, TilesAreTakenInTheOrderOfTheTable) {
    using V = std::vector<glm::vec2>;
    EXPECT_EQ(CameraProjecter_Script::TileOffsets(0), V{});
    EXPECT_EQ(CameraProjecter_Script::TileOffsets(1), (V{{0, 0}}));
    EXPECT_EQ(CameraProjecter_Script::TileOffsets(2), (V{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}));
    EXPECT_EQ(CameraProjecter_Script::TileOffsets(3),
              (V{{-2, 2}, {-2, 0}, {-2, -2}, {0, 2}, {0, 0}, {0, -2}, {2, 2}, {2, 0}, {2, -2}}));
    const auto four = CameraProjecter_Script::TileOffsets(4);
    ASSERT_EQ(four.size(), 16u);
    EXPECT_EQ(four[0], glm::vec2(-3, 3));
    EXPECT_EQ(four[6], glm::vec2(-1, -1));
    EXPECT_EQ(four[15], glm::vec2(3, -3));
}

// A tile's projection maps normalised coordinates n to S n + offset: the part of the screen
// around n = -offset / S fills the tile, enlarged S times. Its matrix carries that part's centre
// to the tile's centre, in GUI space (origin top left).
TEST(CaptureTables, ATileMatrixCarriesTheScreenPartOfEachTileOntoIt) {
    const float W = 1280, H = 720;
    for (int S = 1; S <= 4; ++S)
        for (const glm::vec2 offset : CameraProjecter_Script::TileOffsets(S)) {
            // For S = 2 and offset (1, 1), n is (-0.5, -0.5) and the part's centre is (320, 540),
            // which the matrix must carry to (640, 360).
            const glm::vec2 n = -offset / static_cast<float>(S);
            const glm::vec4 part{(n.x + 1) / 2 * W, (1 - n.y) / 2 * H, 0, 1};
            const glm::mat4 m = CameraProjecter_Script::TileMatrix(S, offset, W, H);
            const glm::vec4 onTile = m * part;
            EXPECT_NEAR(onTile.x, W / 2, 1e-3f) << S << " " << offset.x << "," << offset.y;
            EXPECT_NEAR(onTile.y, H / 2, 1e-3f) << S << " " << offset.x << "," << offset.y;
            // With w = 0 the translation drops out, so only the enlargement is left.
            EXPECT_FLOAT_EQ((m * glm::vec4(1, 1, 0, 0)).x, static_cast<float>(S));
        }
}

// The arguments are left, right, bottom, top, near and far. The width is 4, so 2 · 1 / 4 = 0.5 and
// (3 - 1) / 4 = 0.5; the depth terms are -(11 + 1) / 10 = -1.2 and -2 · 11 · 1 / 10 = -2.2.
TEST(CaptureTables, TheOffCentreProjectionIsTheFrustumForm) {
    const glm::mat4 P = LargeScreenshot::PerspectiveOffCenter(-1, 3, -2, 2, 1, 11);
    // glm is column-major: P[column][row].
    EXPECT_FLOAT_EQ(P[0][0], 0.5f);
    EXPECT_FLOAT_EQ(P[2][0], 0.5f);
    EXPECT_FLOAT_EQ(P[1][1], 0.5f);
    EXPECT_FLOAT_EQ(P[2][1], 0.0f);
    EXPECT_FLOAT_EQ(P[2][2], -1.2f);
    EXPECT_FLOAT_EQ(P[3][2], -2.2f);
    EXPECT_FLOAT_EQ(P[2][3], -1.0f);
    EXPECT_FLOAT_EQ(P[3][3], 0.0f);
}

class CaptureTurntable : public FreshGlobals {};

// A step is 360 / count cut to whole degrees: 7 shots turn 51 degrees each and end at 357, while
// 36 turn 10 each and close the circle. A count of 0 must end without turning.
TEST_F(CaptureTurntable, StepsTurnByTheWholeDegreesOfAStep) {
    auto& scene = platform::Scene::current();
    auto camera = scene.createObject("Main Camera");
    camera->addComponent<platform::Camera>()->isMain = true;
    auto orbit = camera->addComponent<MouseOrbit>();
    auto shots = scene.createObject("ImageEffectsCamera")->addComponent<ScreenShot_Script>();
    scene.start();
    struct Case {
        int count;
        float turned;
    };
    for (const Case c : {Case{7, 357.0f}, Case{0, 0.0f}, Case{36, 360.0f}}) {
        orbit->RealXY.x = 0;
        shots->RT_sizeMultiplier = 3;
        shots->ROTcount = c.count;
        shots->TakeROT = true;
        // Allows 7 frames for each shot and 3 more, which also lets the empty run finish.
        runFrames(7 * c.count + 3);
        EXPECT_FLOAT_EQ(orbit->RealXY.x, c.turned) << c.count;
        // The multiplier was set to 3 before the run; finishing puts it back to 1, even when no
        // shot was asked for.
        EXPECT_EQ(shots->RT_sizeMultiplier, 1);
    }
}

} // namespace
} // namespace atlas::test
