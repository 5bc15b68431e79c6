// Face colours from view mode, overlay and selection; the scene counters; HSL conversions.
#include "SceneObjectFixture.h"

#include "render/ColorLib.h"
#include "render/MaterialColours.h"

#include <gtest/gtest.h>

#include <functional>

namespace atlas::test {
namespace {
using namespace KES::ASIGNADORES_lib;
using KES::COLOR_lib::HSL2RGB;
using KES::COLOR_lib::HSLColor;
using KES::COLOR_lib::RGB2HSL;

class SelectionColour : public SceneObjectFixture {};

// Compares all four channels, alpha included, and names the one that differs.
void expectNear(const glm::vec4& a, const glm::vec4& b, float tolerance = 1e-5f) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << "channel " << i;
}

TEST_F(SelectionColour, GreyTintsNothingAndAnythingElseTints) {
    const glm::vec4 base{0.2f, 0.7f, 0.4f, 1.0f};
    // An overlay equal to neutral grey means "no overlay". The comparison has a tolerance: a blue
    // of 0.5 + 5e-6 still counts as grey, while 0.5 + 1e-4 tints.
    const struct {
        glm::vec4 overlay;
        bool tints;
    } cases[] = {
        {kNeutralGrey, false},
        {{0.5f, 0.5f, 0.5f + 5e-6f, 1.0f}, false}, // within the equality tolerance
        {{0.5f, 0.5f, 0.5f + 1e-4f, 1.0f}, true},
        {{1.0f, 0.0f, 0.0f, 1.0f}, true},
    };
    for (const auto& c : cases) {
        auto od = makeObject();
        od->AdH._Superficie_NORMAL = od->AdH._Trasero_NORMAL = base;
        od->AdH._OverlayColor = c.overlay;
        od->AdH.Refresh_SelectionColor();
        EXPECT_EQ(od->AdH._Color != base, c.tints) << c.overlay.b;
        // The material receives the computed colour plus kBlack, which adds only to alpha, so the
        // untinted colour has to be compared with the same sum.
        EXPECT_EQ(drawn(*od).getColor("_Color") != base + kBlack, c.tints);
    }
}

TEST_F(SelectionColour, OverlayBlendOfHalfGivesTheOverlayChannel) {
    const glm::vec4 o{0.9f, 0.2f, 0.6f, 1.0f};
    // At 0.5 both branches of the blend give the overlay channel itself, so there is no jump in
    // the middle. In the second check 0.25 gives 2 x 0.25 x 0.9 = 0.45 and 0.75 gives 1 - 0.5 x
    // 0.8 = 0.6. Alpha comes from the base colour, as the 0.3 shows.
    expectNear(OverlayBlend({0.5f, 0.5f, 0.5f, 0.3f}, o), {0.9f, 0.2f, 0.6f, 0.3f});
    // Below and above the middle: 2 c o and 1 - (1 - 2 (c - 0.5)) (1 - o).
    expectNear(OverlayBlend({0.25f, 0.75f, 1.0f, 1.0f}, o), {0.45f, 0.6f, 1.0f, 1.0f});
}

TEST_F(SelectionColour, FrontApproachRunsTwiceAtLeastWhenHuesDifferAndNeverPastFifty) {
    const glm::vec4 overlay{0.9f, 0.3f, 0.3f, 1.0f};
    // Green equals blue in both colours, so they share the red hue and no pass is needed.
    glm::vec4 sameHue{0.6f, 0.2f, 0.2f, 1.0f};
    EXPECT_EQ(ApproachFront(sameHue, overlay), 0);
    const glm::vec4 fronts[] = {
        {0.2f, 0.8f, 0.3f, 1.0f}, {0.9f, 0.3f, 0.31f, 1.0f}, {0.1f, 0.1f, 0.9f, 1.0f}};
    // Each colour is taken by value because ApproachFront changes its first argument in place and
    // returns the number of passes. Even the second one, whose hue is barely off, needs at least
    // two.
    for (glm::vec4 front : fronts) {
        const int passes = ApproachFront(front, overlay);
        EXPECT_GE(passes, 2);
        EXPECT_LE(passes, kMaxApproachPasses);
    }
}

TEST_F(SelectionColour, OverlayFirstThenCyanAndTheRestingAlphas) {
    auto od = makeObject();
    AdH& h = od->AdH;
    h._Superficie_NORMAL = {0.3f, 0.6f, 0.2f, 1.0f};
    h._Trasero_NORMAL = {0.7f, 0.2f, 0.2f, 1.0f};
    const glm::vec4 overlay{0.2f, 0.3f, 0.9f, 1.0f};
    // The expected colours are built with the same helper functions, so this checks the order and
    // the weights rather than the formulas: blend, approach, then move towards cyan by 0.7 in
    // front and 0.8 behind. Moving to cyan first would let the overlay tint the selection colour.
    glm::vec4 front = OverlayBlend(h._Superficie_NORMAL, overlay);
    glm::vec4 back = OverlayBlend(h._Trasero_NORMAL, overlay);
    ApproachFront(front, overlay);
    ApproachBack(back, overlay);
    front = MoveToward(front, kSelectionCyan, 0.7f);
    back = MoveToward(back, kSelectionCyan, 0.8f);

    h.Set_OverlayColor(overlay);
    h.Select();
    expectNear(h._Color, front);
    expectNear(h._Trasero, back);
    expectNear(drawn(*od).getColor("_Color"), front + kBlack);
    // The colour's alpha of 1 plus the 1 from kBlack is stored as 2, without clamping.
    EXPECT_FLOAT_EQ(drawn(*od).getColor("_Color").a, 2.0f);
    EXPECT_FLOAT_EQ(drawn(*od).getColor("_Trasero").a, 2.0f);
}

TEST_F(SelectionColour, BackColourFollowsTheViewMode) {
    // Each source colour uses a channel of its own, so the result shows which field was read.
    // ISOLATION shares the NORMAL back colour. The overlay stays neutral, so the chosen colour
    // arrives unchanged.
    const std::pair<KES::ViewMODE, glm::vec4> cases[] = {
        {KES::ViewMODE::NORMAL, {0.1f, 0.0f, 0.0f, 1.0f}},
        {KES::ViewMODE::ISOLATION, {0.1f, 0.0f, 0.0f, 1.0f}},
        {KES::ViewMODE::COLORTAC, {0.0f, 0.1f, 0.0f, 1.0f}},
        {KES::ViewMODE::TAC, {0.0f, 0.0f, 0.1f, 1.0f}},
    };
    auto od = makeObject();
    od->AdH._Trasero_NORMAL = cases[0].second;
    od->AdH._Trasero_ColorTAC = cases[2].second;
    od->AdH._Trasero_TAC = cases[3].second;
    for (const auto& [mode, back] : cases) {
        od->AdH._ViewMODE = mode;
        od->AdH.Refresh_SelectionColor();
        EXPECT_EQ(od->AdH._Trasero, back);
    }
}

TEST_F(SelectionColour, CountersMoveOnlyOnChanges) {
    auto a = makeObject();
    auto b = makeObject();
    const auto red = glm::vec4(1, 0, 0, 1), blue = glm::vec4(0, 0, 1, 1);
    // The steps build on each other, and each row gives the totals after its action. Changing red
    // to blue leaves n_colored alone, because the object already counted; going back to grey takes
    // it off. The objects are never added to the in-play array, yet its counters still follow
    // them.
    struct Step {
        std::function<void()> act;
        int selected, colored;
    } steps[] = {
        {[&] { a->AdH.Select(); }, 1, 0},
        {[&] { a->AdH.Select(); }, 1, 0},
        {[&] { b->AdH.Deselect(); }, 1, 0},
        {[&] { b->AdH.ToogleSelect(); }, 2, 0},
        {[&] { b->AdH.ToogleSelect(); }, 1, 0},
        {[&] { a->AdH.Deselect(); }, 0, 0},
        {[&] { a->AdH.Set_OverlayColor(kNeutralGrey); }, 0, 0},
        {[&] { a->AdH.Set_OverlayColor(red); }, 0, 1},
        {[&] { a->AdH.Set_OverlayColor(blue); }, 0, 1},
        {[&] { b->AdH.Set_OverlayColor(blue); }, 0, 2},
        {[&] { a->AdH.Set_OverlayColor(kNeutralGrey); }, 0, 1},
        {[&] { b->AdH._selected = true; }, 0, 1}, // set directly: the counters are left alone
    };
    int i = 0;
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(inPlay().n_selected, s.selected) << "step " << i;
        EXPECT_EQ(inPlay().n_colored, s.colored) << "step " << i;
        ++i;
    }
}

TEST_F(SelectionColour, HslOfGreysAndBack) {
    for (float level : {0.0f, 0.3f, 0.5f, 1.0f}) {
        const HSLColor hsl = RGB2HSL({level, level, level, 0.2f});
        // A grey has no hue of its own, so hue and saturation are exactly 0 and lightness carries
        // the whole level.
        EXPECT_EQ(hsl.H, 0.0f);
        EXPECT_EQ(hsl.S, 0.0f);
        EXPECT_FLOAT_EQ(hsl.L, level);
    }
    EXPECT_EQ(HSL2RGB(HSLColor(0, 0, 0.5f)), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    const glm::vec4 colours[] = {{0.9f, 0.2f, 0.1f, 1}, {0.1f, 0.8f, 0.3f, 1}, {0.2f, 0.3f, 0.7f, 1}};
    // HSL holds no alpha and the way back sets it to 1, so the round trip works for these colours
    // because their alpha is 1 already.
    for (const glm::vec4& c : colours)
        expectNear(HSL2RGB(RGB2HSL(c)), c);
    // Hue runs from 0 to 1, so adding a third turns red into green. In the next check blue, at two
    // thirds, plus 0.9 is held at 1; wrapping would give about 0.57, close to cyan. Its alpha of
    // 0.5 also comes back as 1.
    expectNear(KES::COLOR_lib::variar_Hue({1, 0, 0, 1}, 1.0f / 3), {0, 1, 0, 1});
    // Clamped, not wrapped: hue 1 is red again.
    expectNear(KES::COLOR_lib::variar_Hue({0, 0, 1, 0.5f}, 0.9f), {1, 0, 0, 1});
    // Pure red has lightness 0.5. Raising it to 0.75 at full saturation leaves red at 1 and lifts
    // green and blue to 0.5, halfway to white.
    expectNear(KES::COLOR_lib::setear_Luminosidad({1, 0, 0, 1}, 0.75f), {1, 0.5f, 0.5f, 1});
}

} // namespace
} // namespace atlas::test
