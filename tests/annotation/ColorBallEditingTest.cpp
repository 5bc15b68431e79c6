// Colour-ball shapes: entering the editing, new balls and appended links, their radius and
// rounding, and the appends that must start a new shape instead.
#include "ColorBallFixture.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_lib.h"
#include "interaction/HitPoint.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using atlas::test::ColorBallFixture;
using KES::GUI_lib::GUIStep;
using KES::LABELS_lib::ColorShapeType;

class ColorBallEditing : public ColorBallFixture {
  protected:
    void SetUp() override {
        ColorBallFixture::SetUp();
        controller = platform::Scene::current().createObject("GUI")->addComponent<GUI_CONTROLLER>().get();
        controller->SetCurrentStep(GUIStep::dissection);
        SetOrthoSize(2);
        plane = AddPlane(Plane({0, 0}, {1, 1}, 2));
        other = AddPlane(Plane({0, 0}, {1, 1}, 2), {3, 0, 0});
    }
    static KES::HITTING_lib::HitPointPtr Hit(glm::vec3 at, int triangle = 1) {
        auto h = std::make_shared<KES::HITTING_lib::ATLAS_HitPoint>();
        h->NULL_hit = false;
        h->RaycastHit.point = at;
        h->RaycastHit.triangleIndex = triangle;
        return h;
    }
    static KES::ATLAS_Stage& Stage() { return KES::Pack::STAGEs().main; }
    GUI_CONTROLLER* controller = nullptr;
    std::shared_ptr<KES::ObjDat> plane, other;
};

TEST_F(ColorBallEditing, OpeningPaintsAndEntersTheStepOnlyInDissection) {
    controller->INTERFAZLITE = true;
    labels->Open_EditingColorBalls(plane);
    EXPECT_EQ(controller->GetCurrentStep(), GUIStep::dissection);
    EXPECT_FALSE(Stage().EditingColorBalls_OD);

    controller->INTERFAZLITE = false;
    controller->SetCurrentStep(GUIStep::EditingLabel);
    labels->Open_EditingColorBalls(plane);
    EXPECT_FALSE(Stage().EditingColorBalls_OD);
    EXPECT_FALSE(plane->AdH._OverlayTex);

    controller->SetCurrentStep(GUIStep::dissection);
    labels->Open_EditingColorBalls(plane);
    EXPECT_EQ(Stage().EditingColorBalls_OD, plane);
    EXPECT_EQ(controller->GetCurrentStep(), GUIStep::EditingColorBalls);
    ASSERT_TRUE(plane->AdH._OverlayTex);
    EXPECT_EQ(plane->AdH._OverlayTex->width(), 128);
}

TEST_F(ColorBallEditing, NewBallsAndAppendedLinks) {
    Stage().EditingColorBalls_OD = plane;
    Stage().ACT.CurrentColor = kGreen;
    labels->Anadir_ColorShape(plane, Hit({0.123456f, 0.09375f, 0.03125f}, 7), false);
    auto& list = plane->AdH.colorshapes;
    ASSERT_EQ(list.size(), 1u);
    const auto ball = list[0];
    EXPECT_EQ(ball->shape, ColorShapeType::ball);
    EXPECT_EQ(ball->afectedpixels_res, 128); // invalidated, then rebuilt by the repaint
    const auto& p = *ball->points[0];
    EXPECT_FLOAT_EQ(p.V.x, 0.1235f);
    // Exact halves of a ten-thousandth round to even: 937.5 up, 312.5 down.
    EXPECT_FLOAT_EQ(p.V.y, 0.0938f);
    EXPECT_FLOAT_EQ(p.V.z, 0.0312f);
    EXPECT_EQ(p.TriangleHitted, 7);
    EXPECT_EQ(p.color, kGreen);
    EXPECT_FLOAT_EQ(p.paintradius, 0.2f);
    EXPECT_EQ(labels->selectedColorShape.lock(), ball);
    EXPECT_EQ(labels->selectedColorShape_CP.lock(), ball->points[0]);
    ASSERT_TRUE(plane->AdH._OverlayTex);

    // The appended point takes the radius of the list's last point, not the camera's.
    ball->points[0]->paintradius = 0.05f;
    SetOrthoSize(5);
    labels->Anadir_ColorShape(plane, Hit({0.8f, 0.5f, 0}), true);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(ball->shape, ColorShapeType::capsule);
    ASSERT_EQ(ball->points.size(), 2u);
    EXPECT_FLOAT_EQ(ball->points[1]->paintradius, 0.05f);
    EXPECT_EQ(labels->selectedColorShape_CP.lock(), ball->points[1]);

    // Appending at the chain's start turns it round: the new point joins the selected end.
    labels->selectedColorShape_CP = ball->points[0];
    labels->Anadir_ColorShape(plane, Hit({0.1f, 0.9f, 0}), true);
    ASSERT_EQ(ball->points.size(), 3u);
    EXPECT_FLOAT_EQ(ball->points[0]->V.x, 0.8f);
    EXPECT_FLOAT_EQ(ball->points[1]->V.x, 0.1235f);
    EXPECT_FLOAT_EQ(ball->points[2]->V.y, 0.9f);

    // A plain click starts another ball, painted over the older shapes.
    labels->Anadir_ColorShape(plane, Hit({0.5f, 0.1f, 0}), false);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[1]->points[0]->paintradius, 0.5f);
}

// An append without a shape to join (nothing selected, an empty list, or a selection that
// belongs to another structure) makes a new ball and leaves the other structure alone.
TEST_F(ColorBallEditing, AppendWithoutAShapeOfThisStructureMakesABall) {
    Stage().EditingColorBalls_OD = plane;
    labels->Anadir_ColorShape(plane, Hit({0.5f, 0.5f, 0}), true);
    ASSERT_EQ(plane->AdH.colorshapes.size(), 1u);
    EXPECT_EQ(plane->AdH.colorshapes[0]->shape, ColorShapeType::ball);

    const auto planeShape = plane->AdH.colorshapes[0];
    Stage().EditingColorBalls_OD = other;
    labels->Anadir_ColorShape(other, Hit({3.5f, 0.5f, 0}), true);
    EXPECT_EQ(planeShape->points.size(), 1u);
    ASSERT_EQ(other->AdH.colorshapes.size(), 1u);
    EXPECT_EQ(other->AdH.colorshapes[0]->points.size(), 1u);
    EXPECT_EQ(labels->selectedColorShape.lock(), other->AdH.colorshapes[0]);

    labels->Anadir_ColorShape(other, KES::HITTING_lib::EmptyHit(), false);
    EXPECT_EQ(other->AdH.colorshapes.size(), 1u);
}

} // namespace
