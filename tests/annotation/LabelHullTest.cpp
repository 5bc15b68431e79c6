/*
 * Tests what a label draws: the hull around its cloud, its line, and the opacity that follows the
 * viewing angle. Cloud points are placed from screen pixels, Refresh_ConvexHull rings them with
 * stamps and wraps these in a hull, and drawing is judged by the texture bands recorded in one GUI
 * pass. Screen positions have y going up and GUI positions y going down, so expected values switch
 * between y and H - y.
 */
#include "LabelSceneFixture.h"

#include "annotation/LABELS_lib.h"
#include "platform/base/Random.h"
#include "platform/gfx/Texture.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using namespace KES::LABELS_lib;
using atlas::test::LabelSceneFixture;
using KES::AA_lib::mouseTool;
using platform::GuiControlKind;

class LabelHull : public LabelSceneFixture {
  protected:
    // A label with one cloud point per screen pixel given (in the plane z = 0).
    LabelPtr WithCloud(std::initializer_list<glm::vec2> pixels, float hullZoom) {
        auto label = std::make_shared<ATLAS_Labels>();
        label->Initilize_clouds(40);
        std::size_t i = 0;
        for (glm::vec2 p : pixels) {
            label->multiple_surface_POINTARRAY[i] = std::make_shared<CloudPoint>();
            label->multiple_surface_POINTARRAY[i++]->V = WorldAt(p);
        }
        // Entry 0 doubles as the anchor, so at least one pixel must be given, and no more than the
        // 40 slots made above.
        label->WorldPosition = label->multiple_surface_POINTARRAY[0]->V;
        label->HullZoom = hullZoom;
        return label;
    }
    // The texture bands drawn by one GUI pass.
    std::vector<platform::GuiRecord> Bands(const std::function<void()>& draw) {
        gui.beginPass(W, H);
        draw();
        EXPECT_EQ(platform::Gui::matrix(), glm::mat4(1.0f)); // nothing leaks out of a line
        EXPECT_FLOAT_EQ(platform::Gui::color().a, 1.0f);
        gui.endPass();
        std::vector<platform::GuiRecord> bands;
        for (const auto& r : gui.recorder().last().controls)
            if (r.kind == GuiControlKind::Texture) bands.push_back(r);
        return bands;
    }
    platform::GuiContext gui;
    platform::Texture white{4, 4};
};

// The expected radii fit 20 * (HullZoom + 0.01) / ortho size: 20 * 1.01 / 2 = 10.1 and 20 * 0.51 /
// 0.5 = 20.4.
TEST_F(LabelHull, StampsLieAtARadiusThatFollowsTheZoom) {
    struct Case {
        float hullZoom, ortho, r;
    } cases[] = {{1, 2, 10.1f}, {0.5f, 0.5f, 20.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        // The size must be set before the cloud is made, because its points are placed from pixels
        // under the current view.
        SetOrthoSize(c.ortho);
        auto label = WithCloud({{700, 300}}, c.hullZoom);
        label->Refresh_ConvexHull();
        ASSERT_EQ(label->ConvexHull_rawpoints.size(), 16u);
        const auto& up = label->ConvexHull_rawpoints[4]; // direction (0, 1) in GUI space
        EXPECT_NEAR(up.x, 700, 1e-2);
        EXPECT_NEAR(up.y - (H - 300), c.r, 1e-2);
        EXPECT_EQ(label->ConvexHull.size(), 16u);
    }
}

// The target lies to the right, so the nearest vertex is the rightmost stamp of the right point,
// at 800 + 10.1. One label is used throughout, and the last step relies on the hull left by the
// step before.
TEST_F(LabelHull, TheNearestVertexFacesTheTargetOrStaysOnTheAnchor) {
    SetOrthoSize(2);
    auto label = WithCloud({{700, 300}, {800, 300}}, 1);
    label->Screen_Searched_Position = {1200, 300};
    label->ScreenPoint_Origin = {700, 300};
    label->Refresh_ConvexHull();
    EXPECT_NEAR(label->NearestHullPoint.x, 810.1f, 1e-2);
    EXPECT_NEAR(label->NearestHullPoint.y, 300, 1e-2);

    label->HullZoom = -0.5f; // a hull is built, the line still starts at the anchor
    label->Refresh_ConvexHull();
    EXPECT_GE(label->ConvexHull.size(), 5u);
    EXPECT_EQ(label->NearestHullPoint, glm::vec2(700, 300));

    label->HullZoom = -0.01f; // every stamp on its point: no usable hull
    label->Refresh_ConvexHull();
    EXPECT_EQ(label->ConvexHull.size(), 2u);
    EXPECT_EQ(label->NearestHullPoint, glm::vec2(700, 300));
    // With the view at rest, the missing outline is due to the two-point hull and not to movement.
    KES::GV::get().STAGEs.main.ACT.LAST.parado = true;
    EXPECT_TRUE(Bands([&] { label->DrawShapes_Conditioned(3, &white); }).empty());

    label->HullZoom = 0; // the old hull stays, the nearest point falls back
    // A marker value that the refresh has to overwrite although it builds no new hull.
    label->NearestHullPoint = {1, 1};
    label->Refresh_ConvexHull();
    EXPECT_EQ(label->ConvexHull.size(), 2u);
    EXPECT_EQ(label->NearestHullPoint, glm::vec2(700, 300));
}

TEST_F(LabelHull, OpacityFollowsTheViewingAngleWithinTheBounds) {
    ATLAS_Labels label;
    struct Case {
        float angle, minOpacidad, maxOpacidad, opacity;
    } cases[] = {{90, 0, 1, 0.1f}, {90, 1, 1, 1}, {135, 0, 1, 0.5f}, {180, 0, 1, 1}, {180, 0, 0.6f, 0.6f}};
    for (const auto& c : cases) {
        label.vision_angle = c.angle;
        label.minOpacidad = c.minOpacidad;
        label.maxOpacidad = c.maxOpacidad;
        EXPECT_FLOAT_EQ(label.LineOpacity(), c.opacity) << c.angle << " " << c.minOpacidad;
    }
}

// The first label has HullZoom 0 and draws only its line; the second draws one band per hull edge,
// 16 in all. Being at rest outweighs a moving camera, and a turning carousel keeps the line but
// drops the outline.
TEST_F(LabelHull, LinesAndOutlinesShowOnlyWhileTheViewIsAtRest) {
    SetOrthoSize(2);
    auto line = WithCloud({{700, 300}}, 0);
    auto hull = WithCloud({{1200, 300}}, 1);
    for (auto& l : {line, hull}) {
        l->Refresh_Label_Position();
        l->Refresh_ConvexHull();
    }
    auto& act = Act();
    struct Case {
        const char* name;
        bool parado, moving, carousel;
        mouseTool tool;
        std::size_t lines, outlines;
    } cases[] = {
        {"at rest", true, false, false, mouseTool::nothing, 1, 16},
        {"moving, no tool", false, true, false, mouseTool::nothing, 0, 0},
        {"labelling while the camera moves", false, true, false, mouseTool::etiquetando, 0, 0},
        {"labelling with the camera still", false, false, false, mouseTool::etiquetando, 1, 16},
        {"at rest while labelling with a moving camera", true, true, false, mouseTool::etiquetando, 1, 16},
        {"a carousel turns", false, true, true, mouseTool::nothing, 1, 0},
        {"editing another label's cloud", false, false, false, mouseTool::etiquetando_cloud, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        act.LAST.parado = c.parado;
        act.LAST.carroussell = act.AA.carroussell = c.carousel;
        act.AA.orbitando = c.moving;
        act.AA.MouseTool = c.tool;
        platform::Random::setFixedValue(0.9f); // no random rebuild
        EXPECT_EQ(Bands([&] { line->DrawShapes_Conditioned(3, &white); }).size(), c.lines);
        EXPECT_EQ(Bands([&] { hull->DrawShapes_Conditioned(3, &white); }).size(), c.outlines);
        platform::Random::setFixedValue(std::nullopt);
    }
    // Clears what the table left behind, so the tool and the selected label decide: the label
    // whose cloud is being edited keeps its line.
    act = {};
    act.AA.MouseTool = mouseTool::etiquetando_cloud;
    KES::GV::get().STAGEs.main.LABELs.selectedLabel = line;
    EXPECT_EQ(Bands([&] { line->DrawShapes_Conditioned(3, &white); }).size(), 1u);
}

// The band takes its colour from the GUI state and its alpha from the argument, so 0.8 gives way
// to 0.5. Afterwards the alpha is 1, not the old 0.8; the variable before catches this between the
// two calls.
TEST_F(LabelHull, TheLineBandRunsFromAToBInTheGivenAlpha) {
    const glm::vec2 A{300, 200}, B{500, 600};
    platform::Color before;
    const auto bands = Bands([&] {
        platform::Gui::setColor({0.2f, 0.4f, 0.6f, 0.8f});
        DrawLine(A, B, 3, 0.5f, &white);
        before = platform::Gui::color();
        DrawLine({NAN, 0}, B, 3, 0.5f, &white); // nothing that is not finite reaches the matrix
    });
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].tint, platform::Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(before, platform::Color(0.2f, 0.4f, 0.6f, 1.0f));
    // Top left of the band on B, top right on A (GUI space, y down).
    EXPECT_NEAR(bands[0].corners[0].x, B.x, 1e-2);
    EXPECT_NEAR(bands[0].corners[0].y, H - B.y, 1e-2);
    EXPECT_NEAR(bands[0].corners[1].x, A.x, 1e-2);
    EXPECT_NEAR(bands[0].corners[1].y, H - A.y, 1e-2);
    // The length is sqrt(200 * 200 + 400 * 400), about 447.2, and the line with the NaN end must
    // not have overwritten it.
    EXPECT_FLOAT_EQ(tamano, glm::distance(A, B));
}

} // namespace
