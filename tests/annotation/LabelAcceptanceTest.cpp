/*
 * Tests how a label decides that its anchor can be seen, and how its cloud of anchor points is
 * edited. Picks into small scenes give hits, which go to CheckIfHitIs_Aceptable together with a
 * cloud point and an angle limit, while Comprobar_Visibilidad searches a whole cloud and leaves
 * the outcome in the label's fields. LimiteReal and angle live outside the label and hold what the
 * last check wrote, so they are read before another check runs. Later tests edit the cloud without
 * a scene, then through the controller, which also checks the anchor again.
 */
#include "LabelSceneFixture.h"

#include "annotation/LABELS_Script.h"
#include "annotation/LABELS_lib.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace KES::LABELS_lib;
using atlas::test::LabelSceneFixture;
using atlas::test::PickScene;
using KES::HITTING_lib::HitFaceView;

class LabelAcceptance : public LabelSceneFixture {
  protected:
    void SetUp() override {
        LabelSceneFixture::SetUp();
        SetOrthoSize(2);
    }
    // A cloud point where the pick through `world` lands.
    static CloudPointPtr PointOn(const KES::HITTING_lib::ATLAS_HitPoint& hit) {
        auto p = std::make_shared<CloudPoint>();
        p->V = hit.RaycastHit.point;
        p->TriangleHitted = hit.RaycastHit.triangleIndex;
        p->Transform = hit.RaycastHit.object;
        return p;
    }
    // The default triangle -7 is no valid index, so such a point can pass only by its distance.
    // Its Transform stays unset, which front faces accept and inner faces do not.
    static CloudPointPtr PointAt(glm::vec3 v, int triangle = -7) {
        auto p = std::make_shared<CloudPoint>();
        p->V = v;
        p->TriangleHitted = triangle;
        return p;
    }
    // Takes the side of the sphere with the smaller z, which faces the camera. With radius 1, x
    // 0.3 and y 0.2 the root is sqrt(0.87), so z is about -0.933. An offset beyond the radius
    // would give NaN.
    static glm::vec3 OnFrontOfSphere(glm::vec3 centre, float radius, float x, float y) {
        const float dx = x - centre.x, dy = y - centre.y;
        return {x, y, centre.z - std::sqrt(radius * radius - dx * dx - dy * dy)};
    }
    ATLAS_Labels label;
};

// The hit stays fixed and the cloud point moves beside it, so distance and triangle decide. The
// limit is 0.003125: a point 0.01 away passes only by naming the triangle that was hit, while one
// 0.002 away passes on another triangle too.
TEST_F(LabelAcceptance, FrontFacesWithinTheToleranceOrOnTheRecordedTriangle) {
    scene->addSphere("Ball", {0, 0, 0}, 1);
    const auto hit = label.get_HitPoint(OnFrontOfSphere({0, 0, 0}, 1, 0.3f, 0.2f));
    ASSERT_FALSE(hit->NULL_hit);
    ASSERT_EQ(hit->direccion, HitFaceView::forward);
    const int triangle = hit->RaycastHit.triangleIndex;
    struct Case {
        const char* name;
        float offset;
        int triangle;
        bool accepted;
    } cases[] = {
        {"0.01 away on another triangle", 0.01f, triangle + 1, false},
        {"0.01 away on the recorded triangle", 0.01f, triangle, true},
        {"0.002 away on another triangle", 0.002f, triangle + 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto P = PointAt(hit->RaycastHit.point + glm::vec3(c.offset, 0, 0), c.triangle);
        EXPECT_EQ(label.CheckIfHitIs_Aceptable(*P, *hit, 150, 0), c.accepted);
        EXPECT_FLOAT_EQ(LimiteReal, 0.003125f);
        EXPECT_EQ(label.IsAceptable, c.accepted);
        EXPECT_GT(label.vision_angle, 150);
    }
}

TEST_F(LabelAcceptance, AnIdleSpotOnOrBeyondTheScreenEdgeRejects) {
    // Beyond the ring an idle spot is one step (216 px) further out than its anchor.
    const glm::vec3 centre = WorldAt({1704, 540});
    scene->addSphere("Edge", centre, 0.5f);
    // With the step of 216 px the idle spots fall at 1919.5 and 1920.5, half a pixel to each side
    // of the screen edge.
    for (const auto& [x, accepted] : {std::pair{1703.5f, true}, std::pair{1704.5f, false}}) {
        SCOPED_TRACE(x);
        const auto hit = label.get_HitPoint(OnFrontOfSphere(centre, 0.5f, WorldAt({x, 540}).x, 0));
        // The point is the hit itself, so distance and triangle pass and the idle spot is left to
        // decide.
        auto P = PointOn(*hit);
        EXPECT_EQ(label.CheckIfHitIs_Aceptable(*P, *hit, 150, 0), accepted);
        EXPECT_NEAR(label.Screen_Searched_Position.x, x + 216, 0.05);
    }
}

// The turn of 35 degrees puts the front face at 180 - 35 = 145 degrees, where 180 is a face seen
// straight on. That fails the limit of 150 and passes 110. The cloud search must still find this
// point, so it has to accept an angle below 150.
TEST_F(LabelAcceptance, ASurfaceTurnedAwayIsRejectedFirstAndFoundByTheCloudSearch) {
    auto od = scene->addBox("Turned", {0, 0, 0}, 1);
    od->gameObject.lock()->transform.rotation = glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 1, 0));
    const auto hit = label.get_HitPoint(WorldAt({960, 540}) + glm::vec3(0, 0, -2));
    ASSERT_FALSE(hit->NULL_hit);
    auto P = PointOn(*hit);
    EXPECT_FALSE(label.CheckIfHitIs_Aceptable(*P, *hit, 150, 0));
    EXPECT_NEAR(angle, 145, 0.01);
    EXPECT_TRUE(label.CheckIfHitIs_Aceptable(*P, *hit, 110, 0));

    label.Initilize_clouds(40);
    label.multiple_surface_POINTARRAY[0] = P;
    label.Comprobar_Visibilidad();
    EXPECT_TRUE(label.Su_PuntoDeAnclaje_esta_visible);
    EXPECT_EQ(label.CP, P);
    EXPECT_EQ(label.WorldPosition, P->V);
}

// The cut opens the near side, so the pick lands on the far wall from inside. Such hits get five
// times the front tolerance, 5 * 0.003125 = 0.015625, but the cloud point must belong to the
// structure that was hit.
TEST_F(LabelAcceptance, InnerFacesSeenThroughCuts) {
    auto od = scene->addSphere("Cut", {0, 0, 0}, 1);
    PickScene::cutBySphere(*od, {0, 0, -1}, 0.8f);
    const auto hit = label.get_HitPoint({0.05f, 0.05f, 0});
    ASSERT_EQ(hit->direccion, HitFaceView::backward);
    auto P = PointOn(*hit);
    EXPECT_TRUE(label.CheckIfHitIs_Aceptable(*P, *hit, 150, 0));
    EXPECT_FLOAT_EQ(LimiteReal, 0.015625f);
    EXPECT_TRUE(label.BisturiActivo);

    auto far = PointAt(hit->RaycastHit.point + glm::vec3(0.012f, 0, 0));
    far->Transform = P->Transform;
    EXPECT_TRUE(label.CheckIfHitIs_Aceptable(*far, *hit, 150, 0)); // within five times the tolerance
    // The point is now 0.012 + 0.01 = 0.022 away, past the limit of 0.015625.
    far->V.x += 0.01f;
    EXPECT_FALSE(label.CheckIfHitIs_Aceptable(*far, *hit, 150, 0));
    P->Transform = nullptr; // not the structure that was hit
    EXPECT_FALSE(label.CheckIfHitIs_Aceptable(*P, *hit, 150, 0));

    auto plane = scene->addSphere("Plane", {0, 0, 0}, 1);
    // Both spheres fill the same place, so the first must be inactive before the next pick or it
    // could be hit instead.
    od->gameObject.lock()->active = false;
    // The plane is given as normal and offset: points with z + 0.5 below zero are cut away, which
    // opens the sphere towards the camera.
    PickScene::cutByPlane(*plane, {0, 0, 1, 0.5f});
    const auto inner = label.get_HitPoint({0.05f, 0.05f, 0});
    ASSERT_EQ(inner->direccion, HitFaceView::backward);
    EXPECT_TRUE(label.CheckIfHitIs_Aceptable(*PointOn(*inner), *inner, 150, 0));
    EXPECT_FLOAT_EQ(label.vision_angle, 180); // the plane faces along the view
}

TEST_F(LabelAcceptance, ACavityLabelNeedsAClearViewOfItsPoint) {
    auto od = scene->addSphere("Hollow", {0, 0, 0}, 1);
    label.cavity = 1;
    auto P = PointAt({0, 0.1f, 0});
    EXPECT_FALSE(label.CheckIfHitIs_Aceptable(*P, *label.get_HitPoint(P->V), 150, 0)); // no structure record
    label.asociated_OD = od;
    EXPECT_FALSE(label.CheckIfHitIs_Aceptable(*P, *label.get_HitPoint(P->V), 150, 0)); // the wall in front
    EXPECT_TRUE(label.CheckIfHitIs_Aceptable(*P, *KES::HITTING_lib::EmptyHit(), 150, 0));
    auto before = PointAt({0, 0.1f, -1.5f}); // the wall lies beyond it
    EXPECT_TRUE(label.CheckIfHitIs_Aceptable(*before, *label.get_HitPoint(before->V), 150, 0));
    PickScene::cutByPlane(*od, {0, 0, 1, 0.5f}); // the cut takes the point away
    // The empty hit rules out a wall in front, so the cut alone rejects: -1.5 + 0.5 = -1 is on the
    // side taken away.
    EXPECT_FALSE(label.CheckIfHitIs_Aceptable(*before, *KES::HITTING_lib::EmptyHit(), 150, 0));
}

// The mirror image has x negated. Entries 0 and 1 and their images touch nothing. Entry 2 is
// covered by the box, but its image at x -1.5 lies on the near side of the left sphere, at z 0 -
// 0.6. A symmetric label is anchored there; a plain one is hidden and its position becomes zero.
TEST_F(LabelAcceptance, MirrorImagesAnchorOnlySymmetricLabels) {
    scene->addSphere("Left", {-1.5f, 0, 0}, 0.6f);
    scene->addBox("Screen", {1.5f, 0, -3}, 1);
    for (const bool simetric : {true, false}) {
        SCOPED_TRACE(simetric);
        ATLAS_Labels L;
        L.simetric = simetric;
        L.Initilize_clouds(40);
        L.multiple_surface_POINTARRAY[0] = PointAt({1.5f, 1.2f, 0}); // in the air, mirror too
        L.multiple_surface_POINTARRAY[1] = PointAt({1.6f, -1.2f, 0});
        L.multiple_surface_POINTARRAY[2] = PointAt({1.5f, 0, -0.6f}); // behind the box
        L.Comprobar_Visibilidad();
        if (simetric) {
            EXPECT_TRUE(L.Su_PuntoDeAnclaje_esta_visible);
            EXPECT_EQ(L.WorldPosition, glm::vec3(-1.5f, 0, -0.6f));
        } else {
            EXPECT_FALSE(L.Su_PuntoDeAnclaje_esta_visible);
            EXPECT_EQ(L.WorldPosition, glm::vec3(0.0f));
        }
        // The next check starts again from entry 0.
        L.Comprobar_Visibilidad();
        EXPECT_EQ(L.Su_PuntoDeAnclaje_esta_visible, simetric);
    }
}

// Position and structure are set before the check because the grown cloud takes its entry 0 from
// them.
TEST_F(LabelAcceptance, AOneSlotCloudGrowsToFortyAroundTheAnchor) {
    scene->addSphere("Ball", {0, 0, 0}, 1);
    const auto hit = label.get_HitPoint(OnFrontOfSphere({0, 0, 0}, 1, 0.1f, 0.1f));
    label.WorldPosition = hit->RaycastHit.point;
    label.TriangleHitted = 0;
    label.associated_ATLAS_Estructure_Transform = hit->RaycastHit.object;
    label.Initilize_clouds(1);
    label.Comprobar_Visibilidad();
    ASSERT_EQ(label.multiple_surface_POINTARRAY.size(), 40u);
    ASSERT_TRUE(label.multiple_surface_POINTARRAY[0]);
    EXPECT_EQ(label.multiple_surface_POINTARRAY[0]->V, hit->RaycastHit.point);
    EXPECT_TRUE(label.multiple_surface_POINTARRAY[0]->Transform == hit->RaycastHit.object);
    EXPECT_TRUE(label.Su_PuntoDeAnclaje_esta_visible);
}

// The check must come before the two refreshes: it replaces the infinite position by zero, which
// gives them a finite anchor to work from.
TEST_F(LabelAcceptance, AnAnchorThatIsNotFiniteHidesTheLabel) {
    scene->addSphere("Ball", {0, 0, 0}, 1);
    label.WorldPosition = {std::numeric_limits<float>::infinity(), 0, 0};
    label.Comprobar_Visibilidad();
    EXPECT_FALSE(label.Su_PuntoDeAnclaje_esta_visible);
    EXPECT_EQ(label.WorldPosition, glm::vec3(0.0f));
    label.Refresh_ConvexHull();
    label.Refresh_Label_Position();
    EXPECT_TRUE(std::isfinite(label.Screen_Actual_Position.x) && std::isfinite(label.NearestHullPoint.x));
}

class LabelCloud : public ::testing::Test {
  protected:
    // Each call starts a new cloud of 40 slots, so n must not exceed 40. Slot i gets x = i + 1,
    // which shows later where a point came from.
    void Fill(int n) {
        label.Initilize_clouds(40);
        for (int i = 0; i < n; ++i) {
            auto p = std::make_shared<CloudPoint>();
            p->V = {static_cast<float>(i + 1), 0, 0};
            label.multiple_surface_POINTARRAY[static_cast<std::size_t>(i)] = p;
        }
    }
    ATLAS_Labels label;
};

// The point goes into the first free slot, here 1. 0.00005 is half a step of 0.0001 and goes to
// the even 0; -2.00005 is -20000.5 steps and goes to -20000, which is -2. The paint radius is not
// part of the hit and comes from the point already in the cloud.
TEST_F(LabelCloud, AddedPointsAreRoundedToFourDecimalsHalfToEven) {
    KES::HITTING_lib::ATLAS_HitPoint hit;
    hit.NULL_hit = false;
    hit.RaycastHit.point = {1.23456f, 0.00005f, -2.00005f};
    hit.RaycastHit.triangleIndex = 12;
    Fill(1);
    label.multiple_surface_POINTARRAY[0]->paintradius = 3;
    label.Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(hit, 40);
    // This refers to a slot of the array, so it must not be read after the call below that
    // replaces the array.
    const auto& added = label.multiple_surface_POINTARRAY[1];
    ASSERT_TRUE(added);
    EXPECT_EQ(added->V, glm::vec3(1.2346f, 0.0f, -2.0f));
    EXPECT_EQ(added->TriangleHitted, 12);
    EXPECT_FLOAT_EQ(added->paintradius, 3);

    // A cloud of the wrong length is replaced; a full one changes nothing.
    label.Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(hit, 2);
    EXPECT_EQ(label.multiple_surface_POINTARRAY.size(), 2u);
    label.Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(hit, 2);
    label.Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(hit, 2);
    EXPECT_EQ(label.CloudCount(), 2);
}

// Later points move down one slot and the last slot gets an empty point. The result is the number
// of points left, or -1 when nothing was removed.
TEST_F(LabelCloud, RemovalClosesTheGapAndNeverTakesTheLastPoint) {
    platform::LogCapture log;
    Fill(3);
    EXPECT_EQ(label.Borrar_Punto_de_la_nube(0), 2);
    EXPECT_TRUE(log.contains("Borrar_Punto_de_la_nube 0"));
    EXPECT_EQ(label.multiple_surface_POINTARRAY[0]->V.x, 2);
    EXPECT_EQ(label.multiple_surface_POINTARRAY[1]->V.x, 3);
    EXPECT_EQ(label.multiple_surface_POINTARRAY[2], nullptr);
    ASSERT_TRUE(label.multiple_surface_POINTARRAY[39]);
    EXPECT_TRUE(IsEmptyPosition(label.multiple_surface_POINTARRAY[39]->V));

    // A separate object that shares only its position with the point now in slot 1, so the match
    // is by value and not by pointer.
    CloudPoint byPosition;
    byPosition.V = {3, 0, 0};
    label.Borrar_Punto_de_la_nube(byPosition);
    EXPECT_EQ(label.CloudCount(), 1);

    Fill(1); // slot 1 holds nothing
    EXPECT_EQ(label.Borrar_Punto_de_la_nube(0), -1);
    label.multiple_surface_POINTARRAY[1] = std::make_shared<CloudPoint>(); // an empty point
    EXPECT_EQ(label.Borrar_Punto_de_la_nube(0), -1);
    EXPECT_EQ(label.CloudCount(), 1);

    Fill(3);
    log.clear();
    EXPECT_EQ(label.Borrar_Punto_de_la_nube(40), -1);
    EXPECT_EQ(label.Borrar_Punto_de_la_nube(-1), -1);
    EXPECT_TRUE(log.contains("Borrar_Punto_de_la_nube -1"));
    EXPECT_EQ(label.CloudCount(), 3);
}

} // namespace

namespace {

class ControllerCloudEdits : public LabelAcceptance {};

// The controller edits the label stored as selectedLabel and then runs the visibility check, so
// the anchor follows the cloud. Removing the first point moves the second into slot 0.
TEST_F(ControllerCloudEdits, AddingAndRemovingPointsRecheckTheAnchor) {
    scene->addSphere("Ball", {0, 0, 0}, 1);
    auto& packs = KES::GV::get().STAGEs.main.LABELs;
    auto edited = std::make_shared<ATLAS_Labels>();
    packs.selectedLabel = edited;
    LABELS_Script controller;
    controller.Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(KES::HITTING_lib::EmptyHit());
    EXPECT_TRUE(edited->multiple_surface_POINTARRAY.empty());
    for (glm::vec2 p : {glm::vec2(0.1f, 0.1f), glm::vec2(0.3f, 0.1f)})
        controller.Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(
            edited->get_HitPoint(OnFrontOfSphere({0, 0, 0}, 1, p.x, p.y)));
    ASSERT_EQ(edited->CloudCount(), 2);
    EXPECT_TRUE(edited->Su_PuntoDeAnclaje_esta_visible);
    EXPECT_EQ(edited->WorldPosition, edited->multiple_surface_POINTARRAY[0]->V);

    // These are copies of the pointers, not references into the array, because a removal shifts
    // the slots.
    const auto first = edited->multiple_surface_POINTARRAY[0],
               second = edited->multiple_surface_POINTARRAY[1];
    controller.Borrar_Punto_de_la_nube(first);
    EXPECT_EQ(edited->CloudCount(), 1);
    EXPECT_EQ(edited->WorldPosition, second->V); // the next point is the anchor now
    controller.Borrar_Punto_de_la_nube(second);  // the last point stays
    EXPECT_EQ(edited->CloudCount(), 1);
}

} // namespace
