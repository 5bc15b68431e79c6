/*
 * Checks picking along a ray: which structure is selected, where the reported point lies, and how
 * the geometry helpers treat awkward input. The scene tests place spheres or a box, cut or hide
 * them, cast through pick or buscar_hitpoint, and read the returned hit and the records kept in
 * Working(). One walk records forward faces and another backward faces; the nearest record that
 * survives the cuts and is visible becomes the result. The other tests call the sorting,
 * intersection and validation functions directly, without casting.
 */
#include "PickFixture.h"

#include "core/GV.h"
#include "interaction/HitGeometry.h"
#include "interaction/HitValidators.h"
#include "platform/scene/Scene.h"
#include "render/AsignadoresFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace KES::HITTING_lib;

namespace atlas::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Two nested spheres at the origin: outer radius 3, inner 1.5. A ray at x = 0.025 crosses both
// (4 intersections); at x = 2 only the outer one (2).
class NestedSpheres : public PickFixture {
  protected:
    // The base SetUp has to run first, because the spheres are added to the scene it provides.
    void SetUp() override {
        PickFixture::SetUp();
        outer = scene->addSphere("Outer", {0, 0, 0}, 3.0f);
        inner = scene->addSphere("Inner", {0, 0, 0}, 1.5f);
    }
    std::shared_ptr<KES::ObjDat> outer, inner;
};

struct PickCase {
    const char* name;
    float x;
    std::function<void(KES::ObjDat& outer, KES::ObjDat& inner)> arrange;
    const char* expected; // "Outer", "Inner" or "" for the empty hit
    HitFaceView face;
    float z; // of the reported point (ignored for the empty hit)
    // Counts recorded intersections, including those rejected by a cut or a hidden renderer, so it
    // can be 4 while nothing is picked.
    int totalhits;
};

TEST_F(NestedSpheres, PicksTheNearestSurvivorThroughCutsAndHiddenStructures) {
    const auto none = [](KES::ObjDat&, KES::ObjDat&) {};
    const auto hide = [](KES::ObjDat& od) { od.renderer->enabled = false; };
    const PickCase cases[] = {
        {"a miss", 4.5f, none, "", HitFaceView::forward, 0, 0},
        {"no cuts: the nearest front", 0.025f, none, "Outer", HitFaceView::forward, -3.0f, 4},
        {"plane cut on the outer: the inner front", 0.025f,
         [](KES::ObjDat& o, KES::ObjDat&) {
             // The plane lies at z = -1 and cuts the outer front at -3. The inner sphere has no
             // cut of its own, so its front at -1.5 is taken although it lies on the same side.
             PickScene::cutByPlane(o, {0, 0, 1, 1});
         },
         "Inner", HitFaceView::forward, -1.5f, 4},
        {"plane cut, no inner on the ray: the outer back face moved onto the plane", 2.0f,
         [](KES::ObjDat& o, KES::ObjDat&) {
             // At x = 2 the outer faces are at z = -2.236 and 2.236, as 9 - 4 = 5. The front is
             // cut, the back survives, and its point is moved back along the ray to z = -1.
             PickScene::cutByPlane(o, {0, 0, 1, 1});
         },
         "Outer", HitFaceView::backward, -1.0f, 2},
        {"both cuts, the plane keeps all: the sphere is not asked", 0.025f,
         [](KES::ObjDat& o, KES::ObjDat&) {
             // With d = 100 the plane lies at z = -100 and keeps the front. That settles it,
             // although the sphere cut on the next line holds the point.
             PickScene::cutByPlane(o, {0, 0, 1, 100});
             PickScene::cutBySphere(o, {0, 0, -3}, 1.0f);
         },
         "Outer", HitFaceView::forward, -3.0f, 4},
        {"both cuts, the plane cuts: the sphere keeping all does not save it", 0.025f,
         [](KES::ObjDat& o, KES::ObjDat&) {
             PickScene::cutByPlane(o, {0, 0, 1, 1});
             PickScene::cutBySphere(o, {50, 50, 50}, 1.0f);
         },
         "Inner", HitFaceView::forward, -1.5f, 4},
        {"sphere cut alone on the outer front", 0.025f,
         [](KES::ObjDat& o, KES::ObjDat&) {
             // A sphere cut removes what is inside it: the front is 0.025 from this centre, well
             // within the radius of 1.
             PickScene::cutBySphere(o, {0, 0, -3}, 1.0f);
         },
         "Inner", HitFaceView::forward, -1.5f, 4},
        {"outer hidden", 0.025f, [&](KES::ObjDat& o, KES::ObjDat&) { hide(o); }, "Inner",
         HitFaceView::forward, -1.5f, 4},
        {"both hidden: nothing, all counted", 0.025f,
         [&](KES::ObjDat& o, KES::ObjDat& i) {
             hide(o);
             hide(i);
         },
         "", HitFaceView::forward, 0, 4},
        {"d = 0 cuts every point of its structure", 2.0f,
         [](KES::ObjDat& o, KES::ObjDat&) {
             // The back face at z = 2.236 would be on the kept side of a plane at z = 0, yet a d
             // of exactly 0 rejects it too.
             PickScene::cutByPlane(o, {0, 0, 1, 0});
         },
         "", HitFaceView::forward, 0, 2},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cuts and disabled renderers stay on the objects, so each case starts from newly made
        // spheres.
        TearDown();
        SetUp();
        c.arrange(*outer, *inner);
        const HitPointPtr hit = pick(c.x, 0.0f);
        EXPECT_EQ(hit->totalhits, c.totalhits);
        if (!*c.expected) {
            EXPECT_TRUE(hit->NULL_hit);
            EXPECT_EQ(hit->partner_score, 1);
            EXPECT_EQ(picked(hit), nullptr);
            continue;
        }
        ASSERT_FALSE(hit->NULL_hit);
        // Asserted, not expected, because the next lines dereference the structure.
        ASSERT_NE(picked(hit), nullptr);
        EXPECT_EQ(picked(hit)->gameObject->name, c.expected);
        EXPECT_EQ(hit->direccion, c.face);
        EXPECT_NEAR(hit->RaycastHit.point.z, c.z, 0.02f);
        EXPECT_FALSE(hit->isCutted);
        EXPECT_FALSE(hit->isAtenuated);
        EXPECT_TRUE(hit->isVisibleOnScreen);
        EXPECT_TRUE(hit->AsignadorDeInformacion);
    }
}

TEST_F(NestedSpheres, RecordsRanksAlongTheRay) {
    pick(0.025f, 0.0f);
    const auto& list = Working().Array_de_Hits_NEW;
    ASSERT_EQ(list.size(), 4u);
    const HitFaceView faces[] = {HitFaceView::forward, HitFaceView::forward, HitFaceView::backward,
                                 HitFaceView::backward};
    // Forward ranks count from the near end and backward ranks from the far end, so the outer back
    // face has 0 and the inner one 1. Backward records also carry the total of forward ones, here
    // 2.
    const int forward[] = {0, 1, 2, 2}, backward[] = {0, 0, 1, 0};
    const float z[] = {-3.0f, -1.5f, 1.5f, 3.0f};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i]->direccion, faces[i]);
        EXPECT_EQ(list[i]->ForwardCount, forward[i]);
        EXPECT_EQ(list[i]->BackwardCount, backward[i]);
        EXPECT_NEAR(list[i]->RaycastHit.point.z, z[i], 0.02f);
    }
}

TEST_F(NestedSpheres, SecondPointIsTheNextRecordOnlyForAForwardResult) {
    // An unknown layer leaves the backward walk empty, so the inner front is the farthest record.
    struct Case {
        const char* name;
        bool hideOuter;
        const char* layer;
        const char* second;
    } cases[] = {
        {"the next record", false, "BODY_ESTRUCTURES", "Inner"},
        {"none for the farthest", true, "NO_SUCH_LAYER", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in both cases, so a case does not depend on what the one before it left hidden.
        outer->renderer->enabled = !c.hideOuter;
        const HitPointPtr hit = buscar_hitpoint(rayAt(0.025f, 0.0f), c.layer, true);
        ASSERT_FALSE(hit->NULL_hit);
        if (*c.second) {
            ASSERT_TRUE(hit->Second_HIT);
            EXPECT_EQ(hit->Second_HIT->objDat()->gameObject->name, c.second);
        } else {
            EXPECT_FALSE(hit->Second_HIT);
        }
    }
    // From the centre outwards only backward records exist.
    const HitPointPtr back = buscar_hitpoint({{0, 0, 0}, {0, 0, 1}}, "BODY_ESTRUCTURES", true);
    ASSERT_FALSE(back->NULL_hit);
    EXPECT_EQ(back->direccion, HitFaceView::backward);
    EXPECT_FALSE(back->Second_HIT);
}

TEST_F(NestedSpheres, WorldOriginEndsAWalkAndIsNeverAResult) {
    // A ray from the world origin records no forward intersection.
    const HitPointPtr fromOrigin = buscar_hitpoint({{0, 0, 0}, {0, 0, 1}}, "BODY_ESTRUCTURES", false);
    // The two back faces, inner at 1.5 and outer at 3. The inner one is nearer and has backward
    // rank 1, as ranks start at the far end.
    EXPECT_EQ(fromOrigin->totalhits, 2);
    EXPECT_EQ(fromOrigin->direccion, HitFaceView::backward);
    EXPECT_EQ(fromOrigin->ForwardCount, 0);
    EXPECT_EQ(fromOrigin->BackwardCount, 1);
    EXPECT_EQ(picked(fromOrigin), inner.get());
    EXPECT_NEAR(fromOrigin->RaycastHit.point.z, 1.5f, 0.02f);

    // The outer front cut away by a sphere cut whose far side is the world origin: the back
    // face is moved onto it and the pick is empty.
    inner->renderer->enabled = false;
    // The cut reaches from z = -4 to z = 0. It removes the front at -3 and keeps the back at 3,
    // whose point then moves to (0, 0, 0), the value that stands for no result. The four records
    // are still counted.
    PickScene::cutBySphere(*outer, {0, 0, -2}, 2.0f);
    const HitPointPtr atOrigin = pick(0.0f, 0.0f);
    EXPECT_TRUE(atOrigin->NULL_hit);
    EXPECT_EQ(atOrigin->totalhits, 4);
}

TEST_F(PickFixture, AHitExactlyAtTheWorldOriginEndsItsWalkUnrecorded) {
    // A unit box whose front face holds the world origin; rays along the z axis.
    scene->addBox("Box", {0, 0, 0.5f}, 1.0f);
    // The box runs from z = 0 to z = 1. The front is met at exactly (0, 0, 0), so only the back is
    // recorded.
    const HitPointPtr hit = pick(0.0f, 0.0f);
    ASSERT_FALSE(hit->NULL_hit);
    EXPECT_EQ(hit->totalhits, 1);
    EXPECT_EQ(hit->direccion, HitFaceView::backward);
    EXPECT_NEAR(hit->RaycastHit.point.z, 1.0f, 1e-4f);
}

TEST_F(NestedSpheres, BothWalksTogetherRecordAtMostTheCastBudget) {
    struct Case {
        float budget;
        // The forward walk spends the budget first: with 3, both fronts are recorded and one cast
        // is left for a back face; with 2, no back face is recorded. A budget of 500 still finds
        // only the four that exist.
        int recorded, forward;
    } cases[] = {{3, 3, 2}, {2, 2, 2}, {1, 1, 1}, {0, 0, 0}, {500, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        KES::GV::get().RAYCAST.intentos_maximos_de_raycast = c.budget;
        const HitPointPtr hit = pick(0.025f, 0.0f);
        EXPECT_EQ(hit->totalhits, c.recorded);
        int forward = 0;
        for (const auto& r : Working().Array_de_Hits_NEW)
            forward += r->direccion == HitFaceView::forward;
        EXPECT_EQ(forward, c.forward);
    }
}

TEST_F(NestedSpheres, CastLengthIsReadAtEveryCast) {
    KES::GV::get().RAYCAST.distancia_maxima_de_raycast = 5.0f; // the camera is 20 away
    EXPECT_TRUE(pick(0.025f, 0.0f)->NULL_hit);
    // Nothing is rebuilt between the two picks, so the new length has to take effect on the very
    // next cast.
    KES::GV::get().RAYCAST.distancia_maxima_de_raycast = 200.0f;
    EXPECT_FALSE(pick(0.025f, 0.0f)->NULL_hit);
}

TEST_F(NestedSpheres, DegenerateRaysGiveTheEmptyHitWithoutACast) {
    const platform::Ray rays[] = {
        {{kNaN, 0, -10}, {0, 0, 1}}, {{0, 0, -10}, {0, kNaN, 1}}, {{0, kInf, -10}, {0, 0, 1}},
        {{0, 0, -10}, {0, 0, kInf}}, {{0, 0, -10}, {0, 0, 0}},
    };
    for (const platform::Ray& ray : rays) {
        const HitPointPtr hit = buscar_hitpoint(ray, "BODY_ESTRUCTURES", true);
        EXPECT_TRUE(hit->NULL_hit);
        EXPECT_EQ(hit->totalhits, 0);
        // Zero attempts shows that the ray was turned away before casting, not that a cast found
        // nothing.
        EXPECT_EQ(Working().intentos, 0);
    }
}

TEST_F(NestedSpheres, BackwardPointStaysFiniteWhenTheCutGivesNoCandidate) {
    // From inside, only backward records; a plane parallel to the ray, and a sphere the line
    // misses, give no candidate: the hit point is kept.
    const std::function<void()> cuts[] = {
        [&] {
            // The plane lies at x = -5 while the ray stays at x = 0.1, so the two never meet and
            // the hit is on the kept side.
            PickScene::cutByPlane(*inner, {1, 0, 0, 5});
        },
        [&] {
            // The ray passes about 14 units from this centre, far outside the radius of 1.
            PickScene::cutBySphere(*inner, {10, 10, 0}, 1.0f);
        },
    };
    for (const auto& cut : cuts) {
        TearDown();
        SetUp();
        cut();
        const HitPointPtr hit = buscar_hitpoint({{0.1f, 0.1f, 0.1f}, {0, 0, 1}}, "BODY_ESTRUCTURES", false);
        ASSERT_FALSE(hit->NULL_hit);
        EXPECT_TRUE(finite(hit->RaycastHit.point));
        // Off the axis the back face is at sqrt(2.25 - 0.02) = 1.493, which the tolerance allows
        // for.
        EXPECT_NEAR(hit->RaycastHit.point.z, 1.5f, 0.02f);
    }
}

TEST_F(NestedSpheres, ADestroyedStructureReadsAsNone) {
    const HitPointPtr hit = pick(0.025f, 0.0f);
    ASSERT_EQ(picked(hit), outer.get());
    outer->Destroy();
    // Completes the removal that Destroy asked for. The fixture's own pointer still holds the
    // structure, so the hit has to report none even though the object has not been freed.
    platform::Scene::current().runEndOfFrame();
    EXPECT_FALSE(hit->ATLAS_ObjDataKeeper);
    EXPECT_FALSE(hit->AsignadorDeInformacion);
    EXPECT_EQ(hit->objDat(), nullptr);
    EXPECT_EQ(picked(pick(0.025f, 0.0f)), inner.get());
}

TEST(HitSorting, EqualDistancesKeepTheirRecordingOrder) {
    const auto at = [](float z, HitFaceView face) {
        auto h = std::make_shared<ATLAS_HitPoint>();
        h->RaycastHit.point = {0, 0, z};
        h->direccion = face;
        return h;
    };
    const auto f1 = at(2, HitFaceView::forward), f2 = at(1, HitFaceView::forward),
               b1 = at(2, HitFaceView::backward), b2 = at(1, HitFaceView::backward),
               b3 = at(0.5f, HitFaceView::backward);
    std::vector<HitPointPtr> list{f1, f2, b1, b2, b3};
    SortHitsByDistance(list, {0, 0, 0});
    // Distances are 0.5, 1, 1, 2 and 2. Within each tie the forward hit was listed first and stays
    // first, which only a stable sort guarantees.
    const std::vector<HitPointPtr> expected{b3, f2, b2, f1, b1};
    EXPECT_EQ(list, expected);
}

TEST(HitGeometry, LineSphereEqualsTheAngleConstructionWhereItIsDefined) {
    // The angle construction: A the angle between the direction and P - M, R' = r / sin A,
    // X = asin(|P - M| / R'), L = R' sin(X - A), the point P - u L.
    const auto byAngles = [](glm::vec3 P, glm::vec3 D, glm::vec3 M, float r) {
        const float A = std::acos(glm::dot(glm::normalize(D), glm::normalize(P - M))) * 57.29578f;
        const float Rp = r / std::sin(A * 0.017453292f);
        const float X = std::asin(glm::length(P - M) / Rp) * 57.29578f;
        // For the first case |P - M| is 3.041 and A is 9.46 degrees, so R' = 6.083, X = 30 degrees
        // and L = 2.134. The point is then at z = 3 - 2.134 = 0.866, which agrees with sqrt(1 -
        // 0.25).
        const float L = Rp * std::sin((X - A) * 0.017453292f);
        return P - glm::normalize(D) * L;
    };
    struct Case {
        glm::vec3 P, D, M;
        // Starts lie beyond, inside and before the sphere, and some directions are not of unit
        // length. The expected point is in each case the one where the line leaves the sphere
        // along its direction.
        float r;
    } cases[] = {
        {{0, 0.5f, 3}, {0, 0, 1}, {0, 0, 0}, 1},           {{0, 0.5f, 0.2f}, {0, 0, 1}, {0, 0, 0}, 1},
        {{0, 0.5f, -3}, {0, 0, 1}, {0, 0, 0}, 1},          {{0.3f, 0.2f, 5}, {0.1f, 0, 1}, {0, 0, 0}, 2},
        {{0.3f, 0.2f, 0.5f}, {0.1f, 0, -1}, {0, 0, 0}, 2}, {{4, 1, 7}, {0, 0, 2}, {3, 0, 1}, 2.5f},
    };
    for (const Case& c : cases) {
        const auto point = buscar_Interseccion_Rayo_Sfera(c.P, c.D, c.M, c.r);
        ASSERT_TRUE(point);
        const glm::vec3 expected = byAngles(c.P, c.D, c.M, c.r);
        EXPECT_NEAR(glm::distance(*point, expected), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(*point, c.M), c.r, 1e-4f);
    }
}

TEST(HitGeometry, DegenerateIntersectionsGiveNoCandidate) {
    // Through the centre: the sphere point where the angles would divide by zero.
    const auto centre = buscar_Interseccion_Rayo_Sfera({0, 0, 3}, {0, 0, 1}, {0, 0, 0}, 1);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(glm::distance(*centre, glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
    // In turn: a line that passes 5 from the centre of a unit sphere, a direction of zero length,
    // and a centre that is not a number.
    EXPECT_FALSE(buscar_Interseccion_Rayo_Sfera({0, 5, 3}, {0, 0, 1}, {0, 0, 0}, 1));
    EXPECT_FALSE(buscar_Interseccion_Rayo_Sfera({0, 0, 3}, {0, 0, 0}, {0, 0, 0}, 1));
    EXPECT_FALSE(buscar_Interseccion_Rayo_Sfera({0, 0, 3}, {0, 0, 1}, {kNaN, 0, 0}, 1));

    const auto plane = buscar_Interseccion_Recta_Plano({1, 2, 3}, {0, 0, 2}, {0, 0, 1, 1});
    ASSERT_TRUE(plane);
    // From z = 3 the plane at z = -1 is reached with -2 times (0, 0, 2). The crossing lies behind
    // the point and still counts, since the whole line is tested and not only the part ahead.
    EXPECT_EQ(*plane, glm::vec3(1, 2, -1));
    EXPECT_FALSE(buscar_Interseccion_Recta_Plano({1, 2, 3}, {1, 0, 0}, {0, 0, 1, 1}));
    EXPECT_FALSE(buscar_Interseccion_Recta_Plano({1, 2, 3}, {0, 0, 1}, {0, 0, 1, kNaN}));
    // Without a structure the hit point is kept.
    EXPECT_EQ(AcercarBackwardPoint({1, 2, 3}, {0, 0, 1}, {0, 0, 0}, nullptr), glm::vec3(1, 2, 3));
}

TEST(HitValidators, OldPlaneTestKeepsTheSideTheNormalPointsTo) {
    EXPECT_TRUE(validar_altura_de_plano_del_hit_SUBFUNCTION_OLD({0, 1, 0}, {0, 1, 0}, {0, 0, 0}));
    EXPECT_FALSE(validar_altura_de_plano_del_hit_SUBFUNCTION_OLD({0, -1, 0}, {0, 1, 0}, {0, 0, 0}));
    // This point lies on the plane, at height 0, and is rejected: the comparison is strict.
    EXPECT_FALSE(validar_altura_de_plano_del_hit_SUBFUNCTION_OLD({5, 0, 0}, {0, 1, 0}, {0, 0, 0}));
}

TEST_F(PickFixture, AttenuationNeverRejects) {
    auto& pack = KES::GV::get().STAGEs.main.ATENUACION;
    struct Case {
        float MinimaDistancia, Calibre, distance;
    } cases[] = {{50, 100, 0}, {50, 100, 170}, {50, 100, 1000}, {0, 1, 1e6f}, {0, 0.01f, 1e6f}, {1e3f, 1, 0}};
    for (const Case& c : cases) {
        const glm::vec3 camera(0), point(0, 0, c.distance);
        const float value =
            KES::AsignadoresFunctions::CalcularAtenuacion(c.MinimaDistancia, point, camera, c.Calibre, 7);
        // The value stays between 0.35 and 1 even at a distance of 1e6 with a Calibre of 0.01, so
        // it fades a structure but never reaches zero.
        EXPECT_GE(value, 0.35f);
        EXPECT_LE(value, 1.0f);
        // The validator takes these two from the shared pack and not as arguments, so they must be
        // set before the call.
        pack.MinimaDistancia = c.MinimaDistancia;
        pack.Calibre = c.Calibre;
        EXPECT_TRUE(
            validar_atenuacion_del_hit(point, nullptr, "", static_cast<const platform::Renderer*>(nullptr)));
    }
    EXPECT_FLOAT_EQ(KES::AsignadoresFunctions::CalcularAtenuacion(50, {0, 0, 0}, {0, 0, 0}, 100, 1), 1.0f);
    EXPECT_FLOAT_EQ(KES::AsignadoresFunctions::CalcularAtenuacion(50, {0, 0, 130}, {0, 0, 0}, 100, 1), 0.4f);
    EXPECT_FLOAT_EQ(KES::AsignadoresFunctions::CalcularAtenuacion(50, {0, 0, 300}, {0, 0, 0}, 100, 1), 0.35f);
    // A far structure with the tightest attenuation is still picked.
    pack.MinimaDistancia = 0;
    // The smallest Calibre of the cases above, now tried through a whole pick and not just the
    // validator.
    pack.Calibre = 0.01f;
    scene->addSphere("Far", {0, 0, 150}, 1.0f);
    const HitPointPtr hit = pick(0.0f, 0.0f);
    EXPECT_FALSE(hit->NULL_hit);
    EXPECT_FALSE(hit->isAtenuated);
}

} // namespace
} // namespace atlas::test
