// Bounds, size, view test, attenuation, shadows and final visibility of one object.
#include "DriverFixture.h"

#include "platform/base/Random.h"
#include "render/AsignadoresFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace atlas::test {
namespace {

using KES::AsignadoresFunctions::CalcularAtenuacion;

// Tests the per-object calculations one at a time, mostly as tables of cases. Objects come from
// structure(), which takes a name, a position, a size and a vertex count. Where a calculation
// depends on the result of another one, the test either runs that one first or writes its result
// into the object by hand.
class BoundsTable : public DriverFixture {};

// Small meshes give one sample per vertex and large ones are capped: 50 vertices give 50 samples,
// 5000 give 100. The samples may come from any vertices, so the test looks for each sample among
// the mesh positions instead of expecting a fixed index.
TEST_F(BoundsTable, VertexSamplesAreAtMostAHundredMeshVerticesInSceneCoordinates) {
    const struct {
        int vertices;
        std::size_t samples;
    } cases[] = {{1, 1}, {50, 50}, {5000, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vertices);
        auto od =
            structure("S" + std::to_string(c.vertices), {5.0f, 0.0f, 0.0f}, glm::vec3(2.0f), c.vertices);
        const auto& samples = *od->AdVSB.Vertex_Morphological_Bounds;
        ASSERT_EQ(samples.size(), c.samples);
        const auto& positions = od->meshFilter->mesh->positions;
        for (const auto& p : samples) {
            const glm::vec3 local = p - glm::vec3(5.0f, 0.0f, 0.0f); // the object's placement applied
            // The tolerance absorbs the rounding from adding the object's position and subtracting
            // it again.
            const bool vertex = std::any_of(positions.begin(), positions.end(), [&](const glm::vec3& v) {
                return glm::distance(v, local) < 1e-5f;
            });
            EXPECT_TRUE(vertex);
        }
        // With a single vertex there is no choice left, so the sample can be compared exactly.
        if (c.vertices == 1) {
            EXPECT_EQ(samples[0], glm::vec3(5.0f, 0.0f, 0.0f) + positions[0]);
        }
    }
    // Both ends of the random draw reach the first and the last vertex.
    platform::Random::setFixedValue(1.0f);
    // The draw is fixed at its upper end, 1, while the object is built. The index must then stop
    // at 49, the last of the 50 vertices; scaling the draw by 50 without a limit would give 50,
    // one past the end.
    auto last = structure("LAST", {}, glm::vec3(2.0f), 50);
    EXPECT_EQ((*last->AdVSB.Vertex_Morphological_Bounds)[0], last->meshFilter->mesh->positions[49]);
    // The fixed value is static state, so it is lifted here to give later draws random values
    // again.
    platform::Random::setFixedValue(std::nullopt);
}

// The half sides are 1, 2 and 3. Corners are stored as opposite pairs, so entry 1 is the negative
// of entry 0, and the face centres begin at index 8. The sphere set is built from a cube of the
// largest side, 6, and not from the box itself: its first point has three equal coordinates of
// about 5.196, which gives the length 9.
TEST_F(BoundsTable, BoxAndSpherePointsOfA246Box) {
    auto od = structure("BOX", {}, {2.0f, 4.0f, 6.0f});
    const auto& b = od->AdVSB;
    EXPECT_FLOAT_EQ(b.Maximun_Bound_Side, 6.0f);
    EXPECT_EQ(b.Bounds_Center, glm::vec3(0.0f));
    EXPECT_EQ(b.Spherical_Bounds.size, glm::vec3(6.0f));
    ASSERT_EQ(b.Vertex_Cubical_Bounds->size(), 14u);
    ASSERT_EQ(b.Vertex_Sferical_Bounds->size(), 14u);
    EXPECT_EQ((*b.Vertex_Cubical_Bounds)[0], glm::vec3(1, 2, 3));
    EXPECT_EQ((*b.Vertex_Cubical_Bounds)[1], glm::vec3(-1, -2, -3));
    EXPECT_EQ((*b.Vertex_Cubical_Bounds)[8], glm::vec3(1, 0, 0));
    const glm::vec3 first = (*b.Vertex_Sferical_Bounds)[0];
    EXPECT_NEAR(glm::length(first), 9.0f, 1e-5f);
    EXPECT_NEAR(first.x, first.y, 1e-6f);
    EXPECT_NEAR(first.y, first.z, 1e-6f);
    EXPECT_GT(first.x, 0);
    // The flag that asks for the bounds to be calculated is cleared once they are done.
    EXPECT_FALSE(b.listo_para_calcular_bounds);
}

// The measure s is the side divided by the orthographic size: 10 / 50 = 0.2 and 5 / 50 = 0.1. At
// 0.1 the object is too small for the two-pass shader, and whether it is drawn depends on its
// vertex count: 2000 passes and 3000 does not. A minimum side of 13 raises the same object to 13 /
// 50 = 0.26, which passes both tests.
TEST_F(BoundsTable, SizeAgainstTheOrthographicView) {
    stage().CAMARA.CurrentOrthoSize = 50;
    const struct {
        float side;
        int vertices;
        float minimum;
        bool twoPass, visible;
    } cases[] = {
        {10, 3000, 0, false, true}, // s = 0.2
        {5, 3000, 0, false, false}, // s = 0.1, heavy
        {5, 2000, 0, false, true},  // s = 0.1, light enough
        {5, 3000, 13, true, true},  // the preset's minimum side takes the place of 5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side * 1000 + static_cast<float>(c.vertices));
        KES::GV::get().QUALITYs.Current_AQ.minimum_IsBigEnough_size = c.minimum;
        auto od = structure("S", {}, glm::vec3(c.side), c.vertices);
        od->AdVSB.Calcular_IsBig();
        EXPECT_EQ(od->AdVSB.IsBigEnoughtFor2PassShader, c.twoPass);
        EXPECT_EQ(od->AdVSB.IsBigEnoughtForVisibility, c.visible);
    }
}

// The rows with calibre 100 follow a straight line from 1 at distance 70, losing 0.01 per unit:
// 120 gives 1 - 50 / 100 = 0.5 and 135 gives 0.35, the floor that 400 also gets. With a calibre of
// 0 or less there is no slope: the value drops from 1 to the floor in one step, between 50 and
// 50.5 in the rows for 0.
TEST_F(BoundsTable, Attenuation) {
    const glm::vec3 camera(0.0f);
    const struct {
        float calibre, distance, expected;
    } cases[] = {{100, 60, 1}, {100, 70, 1},      {100, 120, 0.5f}, {100, 135, 0.35f}, {100, 400, 0.35f},
                 {0, 50, 1},   {0, 50.5f, 0.35f}, {-5, 10, 1},      {-5, 80, 0.35f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calibre * 1000 + c.distance);
        const float a = CalcularAtenuacion(50, {0, 0, c.distance}, camera, c.calibre, 7);
        EXPECT_NEAR(a, c.expected, 1e-5f);
    }
    auto od = structure("S", {0, 0, 120});
    stage().CAMARA.WorldSpaceCameraPos = glm::vec3(0, 0, -1); // 120 from the nearest box point
    // The nearest point has to be found first, because the attenuation uses it. The distance is
    // taken to the box face at z 119 and not to the centre, which is 121 away and would give 0.49.
    od->AdVSB.Calcular_Punto_mas_cercano();
    od->AdA.Calcular_Visibilidad_por_atenuacion();
    EXPECT_NEAR(od->AdA.atenuacion, 0.5f, 1e-5f);
    EXPECT_TRUE(od->AdA.EstructuraVisible);
}

// A distance equal to the limit still casts. At 30.2 the near face is at 28.2, inside the limit,
// yet nothing is cast, so it is the centre that counts. An object too small for the two-pass
// shader neither casts nor receives, and one whose CastShadows is off still receives.
TEST_F(BoundsTable, ShadowsWhileTheBoxCentreIsWithinTheTargetDistancePlusHalfTheViewTimesTheLimit) {
    stage().VIEW.limite_sombra = 2;
    stage().CAMARA.CurrentOrthoSize = 10;
    stage().CAMARA.WorldSpaceCameraPos = glm::vec3(0.0f);
    stage().CAMARA.CameraTargetRealPos = {0, 0, 20}; // casts up to 20 + 10 x 0.5 x 2 = 30
    const struct {
        float z;
        bool big, allowed, casts, receives;
    } cases[] = {
        {29.9f, true, true, true, true},   {30.0f, true, true, true, true},
        {30.2f, true, true, false, true},  {25.0f, false, true, false, false},
        {25.0f, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        auto od = structure("S", {0, 0, c.z}, glm::vec3(4.0f));
        // Written after the object is built, so the table and not the real size decides this
        // condition.
        od->AdVSB.IsBigEnoughtFor2PassShader = c.big;
        od->informacion->CastShadows = c.allowed;
        od->AdSC.actualizar_shadowculling();
        EXPECT_EQ(rendererOf(*od).castShadows, c.casts);
        EXPECT_EQ(rendererOf(*od).receiveShadows, c.receives);
    }
}

// One vertex gives one sample, so a single pixel decides the result. The rectangle is x, y, width,
// height and is half open: a pixel on the left or bottom edge is inside, one on the right or top
// edge is outside. Two rectangles that share an edge therefore do not both contain it.
TEST_F(BoundsTable, PixelsOnTheRectangleEdges) {
    auto od = structure("S", {}, glm::vec3(2.0f), 1);
    const glm::vec3 s = camera->worldToScreenPoint((*od->AdVSB.Vertex_Morphological_Bounds)[0]);
    const struct {
        glm::vec4 rect;
        bool inside;
    } cases[] = {
        {{s.x, s.y - 5, 10, 10}, true},       // left edge
        {{s.x - 5, s.y, 10, 10}, true},       // bottom edge
        {{s.x - 10, s.y - 5, 10, 10}, false}, // right edge
        {{s.x - 5, s.y - 10, 10, 10}, false}, // top edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(od->AdVSB.CheckIfMorfovertexAreInFrustrum(c.rect, camera), c.inside)
            << c.rect.x << " " << c.rect.y;
    // Without samples there is nothing to find, so even a rectangle around the whole screen gives
    // false.
    od->AdVSB.Vertex_Morphological_Bounds->clear();
    EXPECT_FALSE(od->AdVSB.CheckIfMorfovertexAreInFrustrum({-1e6f, -1e6f, 2e6f, 2e6f}, camera));
}

// Check_If_IsInFrustrum compares the new result with the stored IsInFrustrum and moves the object
// between the lists only when they differ. Repeating a check must leave the counters alone, or the
// object would be listed twice.
TEST_F(BoundsTable, TheListsChangeOnlyWhenTheViewStateChanges) {
    auto& gos = stage().GOs;
    auto od = structure("S");
    const glm::vec4 screen{0, 0, 1e5f, 1e5f}, elsewhere{-1e6f, -1e6f, 10, 10};
    od->AdVSB.Check_If_IsInFrustrum(screen, camera);
    EXPECT_TRUE(od->AdVSB.IsInFrustrum);
    EXPECT_EQ(gos.InFrustrum.n_counter, 1);
    od->AdVSB.Check_If_IsInFrustrum(screen, camera);
    EXPECT_EQ(gos.InFrustrum.n_counter, 1) << "no second add";
    od->AdVSB.Check_If_IsInFrustrum(elsewhere, camera);
    EXPECT_FALSE(od->AdVSB.IsInFrustrum);
    EXPECT_EQ(gos.InFrustrum.n_counter, 0);
    EXPECT_EQ(gos.OutFrustrum.n_counter, 1);
    od->AdVSB.Check_If_IsInFrustrum(elsewhere, camera);
    EXPECT_EQ(gos.OutFrustrum.n_counter, 1);
}

// Each row sets the inputs by hand and lets Comprobar_Visibilidad combine them. With optimize on,
// being out of view or too small hides the object; with it off, these two are ignored. The
// timeline and the view mode still decide in both settings, so an object hidden in normal view is
// not drawn there but is drawn in TAC, and ISOLATION draws only isolated objects.
TEST_F(BoundsTable, FinalVisibility) {
    struct Case {
        const char* name;
        bool optimize;
        bool inView, big, timelineHides;
        KES::ViewMODE mode;
        bool hideNormal, isolated;
        bool drawn;
    };
    const Case cases[] = {
        {"in view", true, true, true, false, KES::ViewMODE::NORMAL, false, false, true},
        {"out of view", true, false, true, false, KES::ViewMODE::NORMAL, false, false, false},
        {"too small", true, true, false, false, KES::ViewMODE::NORMAL, false, false, false},
        {"culling off, out of view and small", false, false, false, false, KES::ViewMODE::NORMAL, false,
         false, true},
        {"culling off, timeline hides", false, false, false, true, KES::ViewMODE::NORMAL, false, false,
         false},
        {"culling off, hidden in normal view", false, true, true, false, KES::ViewMODE::NORMAL, true, false,
         false},
        {"hidden in normal view, shown in scan view", true, true, true, false, KES::ViewMODE::TAC, true,
         false, true},
        {"isolation, not isolated", false, true, true, false, KES::ViewMODE::ISOLATION, false, false, false},
        {"isolation, isolated", true, true, true, false, KES::ViewMODE::ISOLATION, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KES::GV::get().QUALITYs.Current_AQ.optimize = c.optimize;
        stage().VIEW.VIEWMODE = c.mode;
        auto od = structure("S");
        auto& r = rendererOf(*od);
        // Both shadow flags start off, so finding them on at the end proves that the visibility
        // check switched them on.
        r.castShadows = r.receiveShadows = false;
        od->AdA.EstructuraVisible = true;
        od->AdVSB.IsInFrustrum = c.inView;
        od->AdVSB.IsBigEnoughtForVisibility = c.big;
        od->AdT.active = true;
        od->AdT.disable_renderer = c.timelineHides;
        od->AdVM.Ocultar_Normal = c.hideNormal;
        od->AdVM.Visible_AISLADO = c.isolated;
        od->AdVM.Comprobar_Visibilidad();
        EXPECT_EQ(r.enabled, c.drawn);
        EXPECT_EQ(od->AdVM.isVisible, c.drawn);
        // This holds for the hidden rows too: with optimize off the shadow flags are set even when
        // the renderer ends up disabled.
        EXPECT_EQ(r.castShadows && r.receiveShadows, !c.optimize) << "culling off: every object has shadows";
    }
}

TEST_F(BoundsTable, NearestPointTiesKeepTheEarlierPoint) {
    auto od = structure("S", {}, glm::vec3(2.0f));
    // On the x axis far away: the corners (1, +-1, +-1) tie; the first of them in order wins.
    stage().CAMARA.WorldSpaceCameraPos = {100, 0, 0};
    // The face centre is at distance 99, while the corners are at √(99² + 1 + 1), about 99.01, so
    // it wins although it comes later in the list.
    od->AdVSB.Calcular_Punto_mas_cercano();
    EXPECT_EQ(od->AdVSB.punto_mas_cercano_cubical, glm::vec3(1, 0, 0)) << "the face centre is nearer";
    stage().CAMARA.WorldSpaceCameraPos = {100, 100, 100};
    od->AdVSB.Vertex_Cubical_Bounds =
        std::make_shared<std::vector<glm::vec3>>(std::vector<glm::vec3>{{1, 1, 1}, {2, 0, 0}, {1, 1, 1}});
    (*od->AdVSB.Vertex_Cubical_Bounds)[1] = {1, 1, 1}; // exact tie with the first
    (*od->AdVSB.Vertex_Cubical_Bounds)[2] = {1.0f, 1.0f, 1.0f};
    od->AdVSB.Calcular_Punto_mas_cercano();
    EXPECT_EQ(od->AdVSB.punto_mas_cercano_cubical, glm::vec3(1, 1, 1));
    // A missing set keeps what it had when the other is missing too.
    od->AdVSB.Vertex_Cubical_Bounds.reset();
    od->AdVSB.Vertex_Sferical_Bounds.reset();
    // A value that no calculation here would give, so finding it unchanged shows that the field
    // was not written.
    od->AdVSB.punto_mas_cercano = {7, 7, 7};
    od->AdVSB.Calcular_Punto_mas_cercano();
    EXPECT_EQ(od->AdVSB.punto_mas_cercano, glm::vec3(7, 7, 7));
}

} // namespace
} // namespace atlas::test
