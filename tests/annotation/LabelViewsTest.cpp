// The three label views on the pick scene: the normal view (markers, outlines from the second
// pass, hull labels while the camera moves, the fog tint), the label-editing view (the edited
// label's cloud, mirrored for a symmetric label, dragged only with a cavity) and the colour-ball
// view (points by distance, the selected one larger, Shift, one repaint when a drag ends).
#include "LabelSceneFixture.h"

#include "annotation/ColorShape.h"
#include "annotation/GUI_LabelsRenderer.h"
#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"
#include "annotation/TEST_Script.h"
#include "core/AtlasTranslation.h"
#include "core/NumberedTranslations.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/LogCapture.h"
#include "platform/gui/GuiContext.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KES::LABELS_lib;
using atlas::test::LabelSceneFixture;
using KES::AA_lib::mouseStep;
using KES::GUI_lib::GUIStep;
using platform::GuiControlKind;
using platform::GuiRecord;

// Tests add labels to the scene's selected list, run one or more GUI passes and look at the
// recorded controls. The pass count matters: leaders and hulls appear only for a label that was
// already drawn in the pass before.
class LabelViews : public LabelSceneFixture {
  protected:
    void SetUp() override {
        LabelSceneFixture::SetUp();
        SetOrthoSize(2);
        auto& sc = platform::Scene::current();
        auto gui = sc.createObject("GUI");
        // The scene objects own the components; the fixture keeps plain pointers, which are valid
        // only while the scene lives.
        controller = gui->addComponent<GUI_CONTROLLER>().get();
        bar = gui->addComponent<GUI_BAR>().get();
        panels = gui->addComponent<GUI_EXTENSION>().get();
        labels = sc.createObject("ARRAYS")->addComponent<LABELS_Script>().get();
        controller->Current_GUIStep = GUIStep::dissection;
        // Marks the camera as standing still. While it moves, a hull label draws no marker.
        Act().LAST.parado = true;
    }
    // A listed label anchored at the world point under `pixel`, with its cloud there.
    LabelPtr Add(const std::string& id, glm::vec2 pixel, std::vector<glm::vec2> cloud = {}) {
        auto L = std::make_shared<ATLAS_Labels>();
        L->SetID(id);
        // There are 40 slots, so a test may pass at most 40 cloud pixels.
        L->Initilize_clouds(40);
        // Without an explicit cloud the label gets a single point, lying on its anchor.
        if (cloud.empty()) cloud.push_back(pixel);
        for (std::size_t i = 0; i < cloud.size(); ++i) {
            L->multiple_surface_POINTARRAY[i] = std::make_shared<CloudPoint>();
            L->multiple_surface_POINTARRAY[i]->V = WorldAt(cloud[i]);
        }
        L->WorldPosition = WorldAt(pixel);
        // The list is looked up at each call, so a test can install a new list first and the label
        // goes into that one.
        KES::GV::get().STAGEs.main.LABELs.selectedLL->Anadir_Label(L);
        return L;
    }
    // One GUI pass of the label drawing; the records it made.
    std::vector<GuiRecord> Pass() {
        // Drawing has to happen between beginPass and endPass, and the records are read after the
        // pass has ended. They are returned by value, so a test can keep one pass's records while
        // it runs the next.
        gui.beginPass(W, H);
        labels->MakeGUI_Etiquetas();
        gui.endPass();
        return gui.recorder().last().controls;
    }
    // Textures are matched by image name and boxes by style. The drawing order is kept, and the
    // tests that check which control comes first rely on that.
    static std::vector<GuiRecord> Of(const std::vector<GuiRecord>& records, GuiControlKind kind,
                                     const std::string& nameOrStyle) {
        std::vector<GuiRecord> found;
        for (const auto& r : records)
            if (r.kind == kind && (r.image == nameOrStyle || r.style == nameOrStyle)) found.push_back(r);
        return found;
    }
    static glm::vec2 Centre(const platform::GuiRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

    // One context serves all passes of a test, as successive passes of the same window would.
    platform::GuiContext gui;
    GUI_CONTROLLER* controller = nullptr;
    GUI_BAR* bar = nullptr;
    GUI_EXTENSION* panels = nullptr;
    LABELS_Script* labels = nullptr;
};

TEST_F(LabelViews, TheNormalViewDrawsMarkersAtTheirScaleAndOutlinesFromTheSecondPass) {
    const auto big = Add("big", {600, 500});
    const auto small = Add("small", {1300, 500});
    // The marker is 20 px wide at scale 1, so 0.5 gives 10 px.
    small->sizeCoef = 0.5f;
    // Only this label gets a text, so exactly one text box is expected for two markers.
    big->texto.SetAllMsg("Calcaneus");
    auto records = Pass();
    const auto markers = Of(records, GuiControlKind::Texture, "GUI_Circle_white");
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_FLOAT_EQ(markers[0].screen.width, 20);
    EXPECT_FLOAT_EQ(markers[1].screen.width, 10);
    EXPECT_NEAR(Centre(markers[0].screen).x, big->Screen_Actual_Position.x, 1e-3f);
    // Screen positions count y upwards and GUI rectangles count it downwards, hence H minus y.
    EXPECT_NEAR(Centre(markers[0].screen).y, H - big->Screen_Actual_Position.y, 1e-3f);
    EXPECT_EQ(Of(records, GuiControlKind::Box, "label_text").size(), 1u) << "a text box beside a named label";
    EXPECT_TRUE(Of(records, GuiControlKind::Texture, "LineWhite").empty()) << "no leader on the first pass";
    EXPECT_EQ(Act().AA.LabelsRendered_Count, 2);
    records = Pass();
    // Both labels were drawn in the first pass, so each now gets its leader.
    EXPECT_EQ(Of(records, GuiControlKind::Texture, "LineWhite").size(), 2u);

    // A label drawn in the previous pass only is still counted; hidden anchors draw nothing.
    small->active = false;
    Pass();
    EXPECT_FALSE(small->rendered);
    // Two, because "big" was drawn in this pass and "small" in the one before.
    EXPECT_EQ(labels->CountRenderedLabels(), 2);
    labels->Hide_GUITextLabels();
    EXPECT_FALSE(big->Su_PuntoDeAnclaje_esta_visible);
    records = Pass();
    EXPECT_TRUE(Of(records, GuiControlKind::Texture, "GUI_Circle_white").empty());
    // One: "small" has now been out for two passes, and "big" counts only through the previous
    // pass.
    EXPECT_EQ(labels->CountRenderedLabels(), 1);
}

// A new label is wrapped while its text still holds the structure's numbered reference; the
// translation arrives later, and the box shows the name from then on.
TEST_F(LabelViews, ATranslationArrivingAfterTheWrapIsShownInTheTextBox) {
    const auto label = Add("new", {600, 500});
    // Until the translation arrives, the text is the reference itself: an asterisk and the number
    // that the translation's key carries after "t_".
    label->texto.SetAllMsg("*100100000001");
    label->WrapText(35);
    auto boxes = Of(Pass(), GuiControlKind::Box, "label_text");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "*100100000001");
    KES::TRANS_lib::ATLAS_Translation name("t_100100000001");
    name.trans_EN = "Calcaneus";
    // Writes into the label's message only. WrapText is not called again, so the drawing itself
    // has to notice that the wrapped text is out of date.
    KES::TRANS_lib::GetFinalTranslation(name, label->texto.TransMsg, "EN");
    boxes = Of(Pass(), GuiControlKind::Box, "label_text");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Calcaneus");
    // The wrapped copy is brought up to date too, not just the caption of the box.
    EXPECT_EQ(label->textoTRANSLATED_WRAPPED, "Calcaneus");
}

TEST_F(LabelViews, AHullLabelShowsItsHullFromTheSecondPassAndNoMarkerWhileTheCameraMoves) {
    const auto hull = Add("hull", {900, 500}, {{900, 500}, {960, 520}, {930, 580}});
    // Three pixels that are not on one line, so the hull encloses an area.
    hull->HullZoom = 1;
    hull->Refresh_ConvexHull();
    ASSERT_GE(hull->ConvexHull.size(), 5u);
    const int bandsOfALine = 1;
    auto records = Pass();
    EXPECT_TRUE(Of(records, GuiControlKind::Texture, "LineWhite").empty()) << "no hull on the first pass";
    records = Pass();
    // More line textures than a single leader would give, so the outline itself must have been
    // drawn.
    EXPECT_GT(static_cast<int>(Of(records, GuiControlKind::Texture, "LineWhite").size()), bandsOfALine);
    EXPECT_EQ(Of(records, GuiControlKind::Texture, "GUI_Circle_white").size(), 1u);

    // From here on the camera counts as moving.
    Act().LAST.parado = false;
    // Cleared so that the values checked below can only come from the next pass and not from an
    // earlier one.
    hull->LabelRectangle = {};
    records = Pass();
    EXPECT_TRUE(Of(records, GuiControlKind::Texture, "GUI_Circle_white").empty());
    EXPECT_TRUE(hull->rendered);
    // Its rectangles still follow the nearest hull point, for the pointer.
    EXPECT_NEAR(hull->LabelRectangle.x + 10, hull->NearestHullPoint.x, 1e-3f);
    EXPECT_NEAR(hull->LabelRectangle.y + 10, hull->NearestHullPoint.y, 1e-3f);
}

TEST_F(LabelViews, TheMarkerTintGoesTowardsTheFogWithDistanceUpTo65Percent) {
    // With black fog the mix reduces to the label's own colour times its share, which makes the
    // expected tint a plain product.
    Camara().fogColor = {0, 0, 0, 1};
    const glm::vec4 own{0.2f, 0.6f, 1.0f, 1};
    struct Case {
        float depth;
        // At distance 1000 the fog has its full 65%, leaving 0.35: blue 1.0 becomes 0.35 and red
        // 0.2 becomes 0.07. Alpha stays at 1.
        float f; // the share of the label's own colour
    } cases[] = {{0, 1.0f}, {1000, 0.35f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        // A fresh list for each case, installed before Add, so that exactly one marker is drawn.
        KES::GV::get().STAGEs.main.LABELs.selectedLL = std::make_shared<ATLAS_LabelList>(10);
        const auto L = Add("tinted", {900, 500});
        L->color = own;
        // Add places the anchor in the plane z = 0. The camera is orthographic, so changing z
        // alters the distance but not the pixel.
        L->WorldPosition.z = c.depth;
        const auto markers = Of(Pass(), GuiControlKind::Texture, "GUI_Circle_white");
        ASSERT_EQ(markers.size(), 1u);
        EXPECT_NEAR(markers[0].tint.r, own.r * c.f, 1e-4f);
        EXPECT_NEAR(markers[0].tint.b, own.b * c.f, 1e-4f);
        EXPECT_FLOAT_EQ(markers[0].tint.a, 1);
    }
}

TEST_F(LabelViews, TheLabelRendererFindsItsPeersAndDrawsNothing) {
    // The quiz script sits on the camera's object and not beside the other GUI components, so the
    // renderer has to find it elsewhere in the scene.
    auto quiz = scene->camera().sceneObject().addComponent<TEST_Script>();
    auto renderer = platform::Scene::current().find("GUI")->addComponent<GUI_LabelsRenderer>();
    // Nothing runs between adding the renderer and these checks, so the references must be
    // resolved without a first frame.
    EXPECT_EQ(renderer->LABELS_Script.get(), labels);
    EXPECT_EQ(renderer->TEST_Script.get(), quiz.get());
    EXPECT_EQ(renderer->GUI_CONTROLLER.get(), controller);
    gui.beginPass(W, H);
    renderer->onGui();
    renderer->render();
    gui.endPass();
    // Both callbacks ran inside the pass and neither recorded a control.
    EXPECT_TRUE(gui.recorder().last().controls.empty());
}

TEST_F(LabelViews, ALabelOutsideTheViewIsOverAWindowOnlyWithASidePanelOpen) {
    const auto L = Add("edge", {900, 500});
    // The side panel covers x from 0 to 350 over the full height, and the central menu is a 30 px
    // square starting at (360, 100). Thus (370, 110) lies in the menu, while (370, 500) lies
    // outside both and counts as covered only while a tooltip shows.
    panels->IF_EXT_BROWSER.TotalArea = {0, 0, 350, H};
    bar->CENT_windowRectangle = {360, 100, 30, 30};
    struct Case {
        const char* name;
        glm::vec2 at;
        bool sidePanel;
        const char* tooltip;
        bool over;
    } cases[] = {{"in the view", {900, 500}, true, "", false},
                 {"no side panel", {100, 500}, false, "", false},
                 {"under the side panel", {100, 500}, true, "", true},
                 {"under the central menu", {370, 110}, true, "", true},
                 {"under nothing", {370, 500}, true, "", false},
                 {"a tooltip shows", {370, 500}, true, "tip", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written directly, as no GUI pass runs here that would compute it.
        L->Screen_Searched_Position = c.at;
        // A null pointer stands for no open side panel. The same position (100, 500) then counts
        // as free, although the panel's area is still set.
        bar->Set_ExtensionInterface(c.sidePanel ? &panels->IF_EXT_BROWSER : nullptr);
        // The view starts at x = 400, so 100 and 370 lie outside it and 900 inside. A label inside
        // the view is not over a window even with the panel open.
        Camara().ScreenFrustrum = {400, 0, 1520, H}; // the view right of the panel
        controller->ToolTipMsg = c.tooltip;
        EXPECT_EQ(labels->IsOverWindow(*L), c.over);
    }
}

// Sets up the view in which a single label is edited, with a second label in the list to show that
// it stays hidden.
class LabelEditingView : public LabelViews {
  protected:
    void SetUp() override {
        LabelViews::SetUp();
        other = Add("other", {300, 300});
        edited = Add("edited", {900, 500}, {{900, 500}, {1000, 500}, {950, 600}});
        edited->texto.SetAllMsg("Talus");
        KES::GV::get().STAGEs.main.LABELs.selectedLabel = edited;
        // Marked as drawn in this pass and the previous one, so the test can see that the editing
        // view clears both flags.
        other->rendered = other->LAST_rendered = true;
        // The selected label, the open editing panel and the GUI step together describe the
        // editing state; all three are set before the first pass.
        bar->Set_EasyInterface(&panels->IF_EXT_EDITLABEL);
        controller->Current_GUIStep = GUIStep::EditingLabel;
    }
    LabelPtr other, edited;
};

TEST_F(LabelEditingView, ASymmetricCloudIsDrawnMirroredThenNormalAndOnlyTheEditedLabelShows) {
    edited->simetric = true;
    const auto records = Pass();
    std::vector<std::string> styles;
    for (const auto& r : records)
        if (r.kind == GuiControlKind::Box) styles.push_back(r.style);
    // The three cloud points are drawn twice: first all mirrored boxes, then all normal ones,
    // which therefore lie on top.
    const std::vector<std::string> expected{"label_cloudpoint_sim", "label_cloudpoint_sim",
                                            "label_cloudpoint_sim", "label_cloudpoint",
                                            "label_cloudpoint",     "label_cloudpoint"};
    EXPECT_EQ(styles, expected);
    const auto boxes = Of(records, GuiControlKind::Box, "label_cloudpoint");
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& P = *edited->multiple_surface_POINTARRAY[i];
        EXPECT_TRUE(P.rendered);
        // The rectangles end at the unmirrored point: the drawn square and twice its side.
        const glm::vec2 at = scene->screenOf(P.V);
        EXPECT_NEAR(Centre(P.rect).x, at.x, 1e-2f);
        EXPECT_NEAR(Centre(P.rect).y, H - at.y, 1e-2f);
        // The square is 24 px wide and rect_big has twice that side.
        EXPECT_FLOAT_EQ(P.rect.width, 24);
        EXPECT_FLOAT_EQ(P.rect_big.width, 48);
        EXPECT_EQ(boxes[i].rect, P.rect);
    }
    const auto mirrored = Of(records, GuiControlKind::Box, "label_cloudpoint_sim");
    // The mirror image has x negated. Point 0 lies at pixel 900, which is 60 px left of the centre
    // 960, so its image appears at 1020.
    const glm::vec3 first = edited->multiple_surface_POINTARRAY[0]->V;
    EXPECT_NEAR(Centre(mirrored[0].rect).x, scene->screenOf({-first.x, first.y, first.z}).x, 1e-2f);
    EXPECT_EQ(Of(records, GuiControlKind::Texture, "GUI_Circle_white").size(), 1u);
    // The edited label has the text "Talus", but this view gives it no text box.
    EXPECT_TRUE(Of(records, GuiControlKind::Box, "label_text").empty());
    EXPECT_TRUE(edited->rendered && edited->rendered_cloud);
    // The unedited label is cleared in both flags, so the count of drawn labels cannot include it
    // from an earlier pass.
    EXPECT_FALSE(other->rendered || other->LAST_rendered);

    // Nothing of the mirrored set may linger once the flag is off.
    edited->simetric = false;
    EXPECT_EQ(Of(Pass(), GuiControlKind::Box, "label_cloudpoint_sim").size(), 0u);
}

TEST_F(LabelEditingView, ACloudPointIsDraggedAtItsDepthOnlyWhenTheLabelHasACavity) {
    // The pointer is shared with the label's cloud, so a move made by the view shows up here.
    const auto point = edited->multiple_surface_POINTARRAY[1];
    const glm::vec3 start = point->V;
    // Dragging acts on the point recorded as being under the pointer; the test sets that record
    // and the pointer position by hand.
    Act().AA.MouseOverCloudPoint_CP = point;
    KES::GV::get().MOUSE.current_Screen = {1100, 400};
    struct Case {
        float cavity;
        bool moves;
    } cases[] = {{0, false}, {0.3f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cavity);
        // Both cases begin at the same position, whatever the previous one did.
        point->V = start;
        edited->cavity = c.cavity;
        Act().AA.LeftMouseStep = mouseStep::dragging;
        Pass();
        // The second pass has the same pointer position, so the point must stay under it and not
        // move on by a further step.
        Pass();
        if (c.moves) {
            EXPECT_NEAR(point->V.x, WorldAt({1100, 400}).x, 1e-4f);
            EXPECT_NEAR(point->V.y, WorldAt({1100, 400}).y, 1e-4f);
            EXPECT_NEAR(point->V.z, start.z, 1e-4f);
            // The distance from the camera is what keeps z unchanged during the drag. The point
            // lies in the plane z = 0, so it equals the camera distance.
            EXPECT_NEAR(point->dragging_dist, atlas::test::PickScene::kCameraDistance, 1e-4f);
        } else {
            EXPECT_EQ(point->V, start);
        }
        Act().AA.LeftMouseStep = mouseStep::releasingdraging;
        Pass();
        // Releasing sets the distance back to 0, so a later drag does not start with an old depth;
        // this holds for the label without a cavity too.
        EXPECT_EQ(point->dragging_dist, 0);
    }
}

// Prepares a ball with two colour shapes. Points 0 and 1 belong to shape 0 and point 2 to shape 1,
// while `points` lists them across both shapes.
class ColorBallView : public LabelViews {
  protected:
    void SetUp() override {
        LabelViews::SetUp();
        ball = scene->addSphere("Ball", {0, 0, 0}, 1);
        for (int s = 0; s < 2; ++s) {
            auto shape = std::make_shared<ColorShape>();
            ball->AdH.colorshapes.push_back(shape);
            shapes.push_back(shape);
        }
        // Depths 5, 1 and 3 in front of the plane z = 0; the camera is behind it.
        AddPoint(0, {700, 500}, -5, {1, 0, 0, 1});
        AddPoint(0, {900, 500}, -1, {0, 1, 0, 1});
        AddPoint(1, {1100, 500}, -3, {0, 0, 1, 1});
        // The edited object, the open panel and the GUI step are all set before a pass is run, as
        // in the label-editing fixture.
        KES::GV::get().STAGEs.main.EditingColorBalls_OD = ball;
        bar->Set_EasyInterface(&panels->IF_EXT_EDITCOLORBALLS);
        controller->Current_GUIStep = GUIStep::EditingColorBalls;
    }
    // WorldAt returns a point in the plane z = 0, so z is replaced afterwards. In the orthographic
    // view the point still appears at the same pixel, which lets depth and screen position be
    // chosen separately.
    void AddPoint(int shape, glm::vec2 pixel, float z, glm::vec4 color) {
        auto P = std::make_shared<CloudPoint>();
        P->V = WorldAt(pixel);
        P->V.z = z;
        P->color = color;
        // The shape and the fixture's list share the point, so changes made by the view can be
        // read from `points`.
        shapes[static_cast<std::size_t>(shape)]->points.push_back(P);
        points.push_back(P);
    }
    std::vector<GuiRecord> Boxes() { return Of(Pass(), GuiControlKind::Box, "label_cloudpoint_white"); }

    std::shared_ptr<KES::ObjDat> ball;
    std::vector<std::shared_ptr<ColorShape>> shapes;
    std::vector<CloudPointPtr> points;
};

// The points lie at different depths and in two shapes, so the order has to come from sorting all
// points together and not from walking one shape after the other.
TEST_F(ColorBallView, PointsAreDrawnFarthestFirstTintedAndTheSelectedOneLargerInTheGuiColour) {
    labels->selectedColorShape_CP = points[1];
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    // Far to near: the point at depth 19 (z = -1), then 17, then 15.
    EXPECT_EQ(boxes[0].rect, points[1]->rect);
    EXPECT_EQ(boxes[1].rect, points[2]->rect);
    EXPECT_EQ(boxes[2].rect, points[0]->rect);
    // The larger order value belongs to the farther point, which is drawn earlier.
    EXPECT_GT(points[1]->order, points[2]->order);
    EXPECT_EQ(boxes[1].tint, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(boxes[2].tint, glm::vec4(1, 0, 0, 1));
    // The selected point's own colour is green, but it is drawn white, while the other two keep
    // their blue and red.
    EXPECT_EQ(boxes[0].tint, glm::vec4(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(points[0]->rect.width, 12);
    EXPECT_FLOAT_EQ(points[0]->rect_big.width, 24);
    // The selected point is one and a half times as large, 18 px against 12, and rect_big stays at
    // twice the side: 36 against 24.
    EXPECT_FLOAT_EQ(points[1]->rect.width, 18);
    EXPECT_FLOAT_EQ(points[1]->rect_big.width, 36);

    // With Shift held only the selected point is drawn, keeping its rectangle and white tint.
    Act().AA.SHIFTPRESSED = true;
    const auto shifted = Boxes();
    ASSERT_EQ(shifted.size(), 1u);
    EXPECT_EQ(shifted[0].rect, points[1]->rect);
    EXPECT_EQ(shifted[0].tint, glm::vec4(1, 1, 1, 1));
    // The flag is false for the selected point as well, although its box was drawn.
    for (const auto& P : points)
        EXPECT_FALSE(P->rendered);
}

TEST_F(ColorBallView, ADraggedPointFollowsThePointerAndRepaintsTheStructureOnceWhenReleased) {
    const auto P = points[2];
    labels->selectedColorShape_CP = P;
    // The dragged point has to be both the selected one and the one under the pointer; the end of
    // this test breaks that match on purpose.
    Act().AA.MouseOverColorShape_CP = P;
    Act().AA.MouseOverColorShape_CS = shapes[1];
    // 64 differs from the editing size of 128, so the check at the end can tell that the pixels
    // were really rebuilt.
    shapes[1]->afectedpixels_res = 64;
    KES::GV::get().MOUSE.current_Screen = {1200, 300};
    // The steps as each GUI pass sees them (the previous frame's record, then this frame's).
    struct Step {
        mouseStep last, now;
    } steps[] = {{mouseStep::pressing, mouseStep::dragging},
                 {mouseStep::dragging, mouseStep::dragging},
                 {mouseStep::dragging, mouseStep::releasingdraging},
                 {mouseStep::releasingdraging, mouseStep::nothing},
                 {mouseStep::nothing, mouseStep::nothing}};
    platform::LogCapture log;
    // Repaints are counted by the log message they leave, so the wording of that message is part
    // of this test.
    const auto repaints = [&] {
        return log.count(platform::LogLevel::Message, "Refresh_TEXURECOLOR  count_cp");
    };
    for (const auto& s : steps) {
        Act().LAST.LeftMouseStep = s.last;
        Act().AA.LeftMouseStep = s.now;
        Pass();
        if (s.now == mouseStep::dragging) {
            // Checked after each dragging pass, so a repaint that comes too early is reported at
            // its own step and not just in the final total.
            EXPECT_EQ(repaints(), 0) << "no repaint while dragging";
        }
    }
    EXPECT_NEAR(P->V.x, WorldAt({1200, 300}).x, 1e-4f);
    EXPECT_NEAR(P->V.y, WorldAt({1200, 300}).y, 1e-4f);
    // The point moves in the screen plane only and keeps its depth of -3.
    EXPECT_NEAR(P->V.z, -3, 1e-4f);
    // One in total over all five passes, including the two in which the button is already up.
    EXPECT_EQ(repaints(), 1);
    // Invalidated, then rebuilt at the editing size by that one repaint.
    EXPECT_EQ(shapes[1]->afectedpixels_res, 128);
    EXPECT_EQ(P->dragging_dist, 0);

    // A point that is not the selected one does not move.
    const glm::vec3 before = points[0]->V;
    // Point 0 is now under the pointer while point 2 is still selected, so a dragging pass must
    // leave point 0 where it is.
    Act().AA.MouseOverColorShape_CP = points[0];
    Act().AA.LeftMouseStep = mouseStep::dragging;
    Pass();
    EXPECT_EQ(points[0]->V, before);
}

} // namespace
