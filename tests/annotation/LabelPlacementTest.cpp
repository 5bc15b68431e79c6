/*
 * Checks where labels land on a 1920 x 1080 screen, and the helpers around that: idle spots,
 * rectangles, nearest-label search, text wrapping and relative coordinates. Most placement tests
 * anchor a label at a pixel through the fixture's camera, set the state an earlier placement would
 * have left, run the placement and compare with pixels worked out by hand. A label goes from its
 * world anchor to a screen origin, then to a target position, and last to the drawn position,
 * which depends on where it was drawn before. That is why Screen_Actual_Position and
 * LAST_anclaje_visible have to be set before the refresh.
 */
#include "LabelSceneFixture.h"

#include "annotation/LABELS_lib.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

using namespace KES::LABELS_lib;
using atlas::test::LabelSceneFixture;

class LabelPlacement : public LabelSceneFixture {
  protected:
    // A label anchored at a screen pixel.
    ATLAS_Labels At(glm::vec2 screen) const {
        ATLAS_Labels label;
        label.WorldPosition = WorldAt(screen);
        return label;
    }
    // Half of 1920 x 1080, the same point the fixture stores as CameraScreenCenter; outward
    // directions are measured from here.
    static constexpr glm::vec2 kCentre{960, 540};
};

// The step is 216 px, a fifth of the screen height. With the default dist of 0.75 the target lies
// 0.75 * 216 = 162 px beyond the anchor, here straight to the right because the anchor is right of
// the centre.
TEST_F(LabelPlacement, TheTargetLiesOutwardsFromTheCameraCentre) {
    EXPECT_EQ(PlacementStep(), 216);
    ATLAS_Labels label = At(kCentre + glm::vec2(300, 0));
    const glm::vec2 target = label.Get_Screen_Searched_Position();
    EXPECT_NEAR(label.ScreenPoint_Origin.x, 1260, 1e-2);
    EXPECT_NEAR(target.x - label.ScreenPoint_Origin.x, 162, 1e-2);
    EXPECT_NEAR(target.y, 540, 1e-2);

    // An anchor on the centre has no outward direction, so the target must fall back to the anchor
    // itself.
    ATLAS_Labels centred = At(kCentre);
    EXPECT_NEAR(glm::distance(centred.Get_Screen_Searched_Position(), centred.ScreenPoint_Origin), 0, 1e-3);
}

// One step covers 5% of the way to the target. From 400 px away, 380 px remain and the label is
// drawn there; from 1000 px, 950 would remain, which is over the 480 px limit, so it jumps to the
// target.
TEST_F(LabelPlacement, TheDrawnPositionEasesSnapsAndSitsOnCavities) {
    const glm::vec2 anchor = kCentre + glm::vec2(0, 200);
    const glm::vec2 target = anchor + glm::vec2(0, 162);
    struct Case {
        const char* name;
        float dist;
        float cavity;
        bool anchorWasVisible;
        float from; // pixels right of the target
        glm::vec2 expected;
    } cases[] = {
        {"1000 px away snaps (950 > 480)", 0.75f, 0, true, 1000, target},
        {"400 px away eases to 380", 0.75f, 0, true, 400, target + glm::vec2(380, 0)},
        {"a short leader snaps", 0.05f, 0, true, 400, anchor + glm::vec2(0, 0.05f * 216)},
        {"an anchor hidden before snaps", 0.75f, 0, false, 400, target},
        {"a cavity label sits on its anchor", 0.75f, 1, true, 400, anchor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ATLAS_Labels label = At(anchor);
        label.dist = c.dist;
        label.cavity = c.cavity;
        label.LAST_anclaje_visible = c.anchorWasVisible;
        // The anchor is offset from the centre in y only, so the target is too. Moving the start
        // sideways by `from` keeps the easing entirely in x, where the remaining distance can be
        // read off directly.
        label.Screen_Actual_Position = anchor + glm::vec2(0, c.dist * 216) + glm::vec2(c.from, 0);
        label.Refresh_Label_Position();
        EXPECT_NEAR(label.Screen_Actual_Position.x, c.expected.x, 1e-2);
        EXPECT_NEAR(label.Screen_Actual_Position.y, c.expected.y, 1e-2);
        // The target is computed the same way in each case, also for the cavity label, which is
        // drawn on its anchor instead.
        EXPECT_NEAR(label.Screen_Searched_Position.y, anchor.y + c.dist * 216, 1e-2);
    }
}

// Covers the snapping, easing, short-leader, hidden-anchor, cavity and non-finite cases in one
// list, so the shared pass is compared with single placement on each of them.
TEST_F(LabelPlacement, AListPlacedInOnePassLandsExactlyWhereEachLabelPlacedAloneDoes) {
    const glm::vec2 anchor = kCentre + glm::vec2(0, 200);
    struct Case {
        float dist, cavity;
        bool anchorWasVisible;
        float from;
        bool finiteAnchor;
    } cases[] = {{0.75f, 0, true, 1000, true}, {0.75f, 0, true, 400, true}, {0.05f, 0, true, 400, true},
                 {0.75f, 0, false, 400, true}, {0.75f, 1, true, 400, true}, {0.5f, 0, true, 10, false}};
    std::vector<LabelPtr> list;
    std::vector<ATLAS_Labels> alone;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Anchors 37 px apart give each label its own result, so values swapped between neighbours
        // would be noticed.
        ATLAS_Labels label = At(anchor + glm::vec2(37.0f * static_cast<float>(i), 0));
        label.dist = c.dist;
        label.cavity = c.cavity;
        label.LAST_anclaje_visible = c.anchorWasVisible;
        label.Screen_Actual_Position = anchor + glm::vec2(c.from, 3);
        if (!c.finiteAnchor) label.WorldPosition.y = std::numeric_limits<float>::infinity();
        alone.push_back(label);
        // Both sides start from equal but separate copies; sharing one object would place it twice
        // and compare it with itself.
        list.push_back(std::make_shared<ATLAS_Labels>(label));
    }
    list.insert(list.begin() + 2, nullptr); // skipped
    // One pass serves both ways of placing, so a difference can only come from the placement and
    // not from changed camera or screen state.
    const auto pass = PlacementPass::Now();
    PlaceLabels(list, pass);
    // Removing the null entry lines the indices of `list` up with those of `alone` again.
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < alone.size(); ++i) {
        SCOPED_TRACE(i);
        alone[i].Refresh_Label_Position(pass);
        // Exact equality is intended, without a tolerance. A NaN would also fail here, since it is
        // unequal to itself.
        EXPECT_EQ(list[i]->ScreenPoint_Origin, alone[i].ScreenPoint_Origin);
        EXPECT_EQ(list[i]->Screen_Searched_Position, alone[i].Screen_Searched_Position);
        EXPECT_EQ(list[i]->Screen_Actual_Position, alone[i].Screen_Actual_Position);
    }
}

TEST_F(LabelPlacement, AnAnchorThatIsNotFiniteKeepsEveryPositionFinite) {
    ATLAS_Labels label = At(kCentre + glm::vec2(100, 0));
    label.Refresh_Label_Position();
    // The first refresh supplies a finite drawn position, which the refresh with a NaN anchor must
    // leave untouched.
    const glm::vec2 before = label.Screen_Actual_Position;
    label.WorldPosition.x = std::numeric_limits<float>::quiet_NaN();
    label.Refresh_Label_Position();
    EXPECT_EQ(label.Screen_Actual_Position, before);
}

// An anchor 100 px from the centre is pushed out to the ring at 432 px, twice the step of 216. At
// 600 px the anchor is already beyond the ring, so the spot is 600 + 216 = 816 px out. The centre
// has no direction and is returned unchanged.
TEST_F(LabelPlacement, IdleSpotsLieOnTheRingOrOneStepBeyondTheAnchor) {
    EXPECT_NEAR(SearchIdel_Label_Position(kCentre + glm::vec2(100, 0)).x - kCentre.x, 432, 1e-3);
    EXPECT_NEAR(SearchIdel_Label_Position(kCentre + glm::vec2(600, 0)).x - kCentre.x, 816, 1e-3);
    EXPECT_EQ(SearchIdel_Label_Position(kCentre), kCentre);
}

TEST_F(LabelPlacement, RectanglesGrowByMaxiAndFlashingFades) {
    KES::GV::get().STAGEs.main.LABELs.Maxi = 10;
    ATLAS_Labels label;
    label.flashing = 0.01f;
    // Maxi widens the rectangle by 10 px on each side: x 100 becomes 90 and width 20 becomes 40.
    // The InverseY forms measure from the other screen edge, so y is 1080 - 200 - 20 = 860, and
    // 1080 - 190 - 40 = 850 when grown.
    const auto r = label.Set_LabelRectangles(100, 200, 20, 20);
    EXPECT_EQ(r, (platform::GuiRect{100, 200, 20, 20}));
    EXPECT_EQ(label.LabelRectangle_InverseY, (platform::GuiRect{100, 1080 - 220, 20, 20}));
    EXPECT_EQ(label.LabelRectanglemaxi, (platform::GuiRect{90, 190, 40, 40}));
    EXPECT_EQ(label.LabelRectanglemaxi_InverseY, (platform::GuiRect{90, 1080 - 230, 40, 40}));
    EXPECT_EQ(label.flashing, 0.0f);
    // The value is kept within 0 to 1: 0.01 ended at 0 above instead of going negative, and 1.5
    // comes down to 1.
    label.flashing = 1.5f;
    label.Set_LabelRectangles({0, 0, 1, 1});
    EXPECT_FLOAT_EQ(label.flashing, 1.0f);
}

TEST_F(LabelPlacement, TheNearestShownLabelWithinFiveThousandPixels) {
    ATLAS_LabelList list;
    auto add = [&](glm::vec2 at, bool drawn, bool anchored) {
        auto label = std::make_shared<ATLAS_Labels>();
        // The id is needed because a slot whose label has no id counts as free, and the next label
        // added would replace it.
        label->SetID("lb");
        label->Screen_Actual_Position = at;
        label->LAST_rendered = drawn;
        label->Su_PuntoDeAnclaje_esta_visible = anchored;
        list.Anadir_Label(label);
        return label;
    };
    EXPECT_EQ(FindNearestLabel({0, 0, 0}, list), nullptr);
    add({10, 0}, false, true); // not drawn in the last pass
    add({10, 0}, true, false); // anchor hidden
    auto shown = add({4999, 0}, true, true);
    EXPECT_EQ(FindNearestLabel({0, 0, 0}, list), shown);
    // The limit is exclusive: 4999 px is found above, exactly 5000 px is not.
    EXPECT_EQ(FindNearestLabel({-1, 0, 0}, list), nullptr);      // 5000 px
    EXPECT_EQ(FindNearestLabel({4999, 0, 5000}, list), nullptr); // the point's z counts
    auto tie = add({4999, 0}, true, true);
    EXPECT_EQ(FindNearestLabel({4999, 10, 0}, list), shown); // the earlier slot wins a tie
    // With HullZoom set, the distance runs to NearestHullPoint. That is 1 px here against 10 px
    // for the other label, so the later slot now wins.
    tie->HullZoom = 1;
    tie->NearestHullPoint = {4999, 9};
    EXPECT_EQ(FindNearestLabel({4999, 10, 0}, list), tie);
}

TEST_F(LabelPlacement, TextIsWrappedInBothLanguages) {
    ATLAS_Labels label;
    label.texto.SetAllMsg("arteria carotida comun");
    label.texto.FullMsg(label.texto.FullMsg());
    label.textoLATIN.SetAllMsg("arteria carotis communis");
    label.textoLATIN.FullMsg(label.textoLATIN.FullMsg());
    label.WrapText(10);
    // Both texts are far longer than the 10 given to WrapText, so each must contain a break; the
    // last Latin word shows that the tail is not cut off.
    EXPECT_NE(label.textoTRANSLATED_WRAPPED.find('\n'), std::string::npos) << label.textoTRANSLATED_WRAPPED;
    EXPECT_NE(label.textoTRANSLATED_WRAPPED_LATIN.find('\n'), std::string::npos)
        << label.textoTRANSLATED_WRAPPED_LATIN;
    EXPECT_NE(label.textoTRANSLATED_WRAPPED_LATIN.find("communis"), std::string::npos)
        << label.textoTRANSLATED_WRAPPED_LATIN;
}

// Positions are divided or multiplied by the screen size, 960 / 1920 = 0.5 and 270 / 1080 = 0.25,
// and z is set to 0 in both directions.
TEST_F(LabelPlacement, RelativeAndAbsoluteScreenPositions) {
    EXPECT_EQ(RelativePosition_FromAbsolutoScreenPosition({960, 270, 7}), glm::vec3(0.5f, 0.25f, 0.0f));
    EXPECT_EQ(AbsolutoScreenPosition_FromRelativeScreenPosition({0.5f, 0.25f, 7}), glm::vec3(960, 270, 0));
}

} // namespace
