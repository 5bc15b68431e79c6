// The colour-ball painting on flat fixtures: what a ball, a chain, a mirror and overlapping shapes
// paint, the caches a repaint reuses, the filler and the smoothing, and the guarded cases
// (coordinates outside the texture, far balls, placed structures).
#include "ColorBallFixture.h"

#include "annotation/ColorBallPainting.h"
#include "composition/StructureEntry.h"
#include "core/PackAccess.h"
#include "platform/base/LogCapture.h"
#include "render/RenderPacks.h"
#include "support/platform/GoldenImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

using atlas::test::ColorBallFixture;
using atlas::test::GoldenLimits;
using KES::LABELS_lib::ColorShape;

constexpr float kPi = 3.14159265f;
const GoldenLimits kExact{0, 0, 0, 0};

class ColorBallPainting : public ColorBallFixture {
  protected:
    bool Golden(const KES::ObjDat& od, const std::string& name) {
        return atlas::test::matchesGolden(Painted(od).toImage(), "annotation/golden", name, kExact);
    }
};

TEST_F(ColorBallPainting, OneBallPaintsItsDiscAndWhiteAroundIt) {
    auto od = AddPlane(Plane({0, 0}, {1, 1}, 4));
    od->AdH.colorshapes.push_back(Shape({Point({0.5f, 0.5f, 0}, 0.2f, kRed)}));
    platform::LogCapture log;
    labels->Refresh_TEXURECOLOR(od, false);

    ASSERT_EQ(Painted(*od).width(), 128);
    EXPECT_TRUE(log.contains("Refresh_TEXURECOLOR  count_cp 1"));
    for (const char* marker :
         {" 1a ", " 1b ", " 1c ", " 2a ", " 3d ", " 4a ", " 4b ", " 4c1 ", " 4c2 ", " 4d ", " 4e "})
        EXPECT_TRUE(log.contains(marker)) << marker;
    EXPECT_EQ(TexelAt(*od, {0.5f, 0.5f}), kRed32);
    EXPECT_EQ(TexelAt(*od, {0.5f, 0.75f}), kWhite32);
    const double disc = kPi * 0.2 * 0.2 * 128 * 128;
    EXPECT_NEAR(CountOf(*od, kRed32), disc, disc * 0.05);
    EXPECT_EQ(od->AdH._OverlayTex_uv, glm::vec2(1, 1));
    EXPECT_TRUE(Golden(*od, "paint_one_ball"));
}

// The ball's segment runs along (1, 1, 1): a triangle far from the ball but on that line is
// referenced as well (its texels turn white); one as far off the line is not.
TEST_F(ColorBallPainting, OneBallReferencesTrianglesAlongItsLine) {
    auto mesh = std::make_shared<platform::Mesh>();
    auto triangle = [&](glm::vec3 at, glm::vec2 uv) {
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        for (glm::vec3 d : {glm::vec3(-0.1f, -0.1f, 0), glm::vec3(0.1f, -0.1f, 0), glm::vec3(0, 0.1f, 0)})
            mesh->positions.push_back(at + d);
        for (glm::vec2 d : {glm::vec2(0, 0), glm::vec2(0.3f, 0), glm::vec2(0.15f, 0.3f)})
            mesh->uv.push_back(uv + d);
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2});
    };
    triangle({0, 0, 0}, {0.05f, 0.05f});
    triangle({3, 3, 3}, {0.6f, 0.05f});
    triangle({3, -3, 0}, {0.05f, 0.6f});
    mesh->recalculateNormals();
    auto od = AddPlane(mesh);
    od->AdH.colorshapes.push_back(Shape({Point({0, 0, 0}, 0.2f, kRed)}));
    platform::LogCapture log;
    labels->Refresh_TEXURECOLOR(od, false);
    EXPECT_TRUE(log.contains("Refresh_TEXURECOLOR  triangles 2"));
    EXPECT_EQ(TexelAt(*od, {0.2f, 0.15f}), kRed32);
    EXPECT_EQ(TexelAt(*od, {0.75f, 0.15f}), kWhite32);
    EXPECT_TRUE(Golden(*od, "paint_line_reference"));
}

TEST_F(ColorBallPainting, CoincidentChainPointsPaintNothingForTheirLink) {
    auto od = AddPlane(Plane({0, 0}, {1, 1}, 4));
    od->AdH.colorshapes.push_back(
        Shape({Point({0.3f, 0.5f, 0}, 0.1f, kRed), Point({0.3f, 0.5f, 0}, 0.1f, kGreen),
               Point({0.7f, 0.5f, 0}, 0.1f, kBlue)}));
    labels->Refresh_TEXURECOLOR(od, false);
    EXPECT_EQ(CountOf(*od, kRed32), 0);
    EXPECT_EQ(TexelAt(*od, {0.5f, 0.5f}), kGreen32);
    EXPECT_EQ(TexelAt(*od, {0.3f, 0.5f}), kGreen32);
    EXPECT_TRUE(std::isnan(LABELS_Script::Distance_PR({0, 0, 0}, {1, 1, 1}, {1, 1, 1})));
}

// A chain paints a capsule per link, each in its first point's colour: the last colour is never
// used.
TEST_F(ColorBallPainting, ThreePointChainPaintsTwoCapsules) {
    auto od = AddPlane(Plane({0, 0}, {1, 1}, 4));
    od->AdH.colorshapes.push_back(
        Shape({Point({0.2f, 0.3f, 0}, 0.08f, kRed), Point({0.5f, 0.3f, 0}, 0.08f, kGreen),
               Point({0.5f, 0.8f, 0}, 0.08f, kBlue)}));
    labels->Refresh_TEXURECOLOR(od, false);
    EXPECT_EQ(TexelAt(*od, {0.35f, 0.3f}), kRed32);
    EXPECT_EQ(TexelAt(*od, {0.5f, 0.6f}), kGreen32);
    EXPECT_EQ(TexelAt(*od, {0.5f, 0.8f}), kGreen32);
    EXPECT_EQ(CountOf(*od, kBlue32), 0);
    EXPECT_TRUE(Golden(*od, "paint_chain"));
}

TEST_F(ColorBallPainting, MirroredShapePaintsAtNegatedX) {
    auto od = AddPlane(Plane({-1, -1}, {1, 1}, 4));
    od->AdH.colorshapes.push_back(Shape({Point({0.5f, 0, 0}, 0.2f, kBlue)}, true));
    platform::LogCapture log;
    labels->Refresh_TEXURECOLOR(od, false);
    EXPECT_TRUE(log.contains("Refresh_TEXURECOLOR  count_cp 2"));
    EXPECT_EQ(TexelAt(*od, {0.75f, 0.5f}), kBlue32);
    EXPECT_EQ(TexelAt(*od, {0.25f, 0.5f}), kBlue32);
    EXPECT_EQ(TexelAt(*od, {0.5f, 0.5f}), kWhite32);
    EXPECT_TRUE(Golden(*od, "paint_mirror"));
}

// Later shapes win the overlap; moving the first to the end (its cache and the former last's
// dropped, as the editor does) makes it win, rebuilds those two and reuses the middle one's
// cache under its new order 0.
TEST_F(ColorBallPainting, OverlapOrderAndMoveToFront) {
    auto od = AddPlane(Plane({0, 0}, {1, 1}, 4));
    auto& list = od->AdH.colorshapes;
    list = {Shape({Point({0.4f, 0.5f, 0}, 0.2f, kRed)}), Shape({Point({0.5f, 0.2f, 0}, 0.1f, kGreen)}),
            Shape({Point({0.6f, 0.5f, 0}, 0.2f, kBlue)})};
    labels->Refresh_TEXURECOLOR(od, false);
    EXPECT_EQ(TexelAt(*od, {0.5f, 0.5f}), kBlue32);
    EXPECT_TRUE(Golden(*od, "paint_overlap"));

    auto first = list[0], second = list[1], third = list[2];
    const int secondCount = second->afectedpixels_array_count;
    int secondTexels = 0;
    for (const auto& entry : second->afectedpixels_array)
        secondTexels += entry.has_value();
    ASSERT_GT(secondTexels, 0);
    first->afectedpixels_res = -1;
    third->afectedpixels_res = -1;
    list = {second, third, first};
    platform::LogCapture log;
    labels->Refresh_TEXURECOLOR(od, false);
    EXPECT_EQ(TexelAt(*od, {0.5f, 0.5f}), kRed32);
    EXPECT_EQ(second->afectedpixels_array_count, secondCount);
    EXPECT_EQ(second->order, 0);
    EXPECT_EQ(first->order, 2);
    EXPECT_GT(first->afectedpixels_array_count, 0);
    EXPECT_GT(third->afectedpixels_array_count, 0);
    int reordered = 0;
    for (const auto& entry : second->afectedpixels_array)
        reordered += entry && entry->order == 0;
    EXPECT_EQ(reordered, secondTexels);
    EXPECT_EQ(TexelAt(*od, {0.5f, 0.2f}), kGreen32);
}

// A second painting at the same size copies the caches only: the white filler of the first is
// gone and the painted region grows by up to two texels.
TEST_F(ColorBallPainting, RepaintFromCachesGrowsTheRegion) {
    auto od = AddPlane(Plane({0, 0}, {1, 1}, 4));
    od->AdH.colorshapes.push_back(Shape({Point({0.5f, 0.5f, 0}, 0.2f, kRed)}));
    labels->Refresh_TEXURECOLOR(od, false);
    const auto before = Painted(*od).pixels();
    platform::LogCapture log;
    labels->Refresh_TEXURECOLOR(od, false);
    EXPECT_TRUE(log.contains("Refresh_TEXURECOLOR  triangles 0"));
    const auto& after = Painted(*od).pixels();
    int grown = 0;
    for (std::size_t t = 0; t < before.size(); ++t) {
        if (before[t] == kRed32) {
            EXPECT_EQ(after[t], kRed32);
        }
        grown += before[t] != kRed32 && after[t] == kRed32;
    }
    EXPECT_GT(grown, 0);
    const double ring = 2 * kPi * 0.2 * 128 * 2;
    EXPECT_LT(grown, ring * 1.2);
    EXPECT_TRUE(Golden(*od, "paint_regrown"));
}

TEST_F(ColorBallPainting, HdPaintingLeavesNoBlackTexel) {
    KES::Pack::QUALITYs().Current_AQ_int = 1;
    auto od = AddPlane(Plane({0, 0}, {1, 1}, 4));
    od->AdH.colorshapes.push_back(Shape({Point({0.5f, 0.5f, 0}, 0.2f, kRed)}));
    labels->Refresh_TEXURECOLOR(od, true);
    ASSERT_EQ(Painted(*od).width(), 512);
    EXPECT_EQ(CountOf(*od, kBlack32), 0);
    EXPECT_EQ(od->AdH.colorshapes[0]->afectedpixels_res, 512);

    KES::Pack::QUALITYs().Current_AQ_int = 3;
    labels->Refresh_TEXURECOLOR(od, true);
    EXPECT_EQ(Painted(*od).width(), 1024);
}

TEST_F(ColorBallPainting, WithoutShapesOnlyTheTableEndsStayBlack) {
    auto od = AddPlane(Plane({0, 0}, {1, 1}, 1));
    labels->Refresh_TEXURECOLOR(od, false);
    EXPECT_EQ(CountOf(*od, kBlack32), 2 * 128 + 1 + 2 * 128);
    EXPECT_EQ(CountOf(*od, kWhite32), 128 * 128 - 4 * 128 - 1);
}

// One ball on one structure, its inputs varied: what a texel shows.
TEST_F(ColorBallPainting, OneBallCasesInOneTable) {
    // One triangle near the ball whose texture coordinates all lie far beyond the texture.
    const auto farOff = [] {
        auto m = std::make_shared<platform::Mesh>();
        m->positions = {{0.4f, 0.4f, 0}, {0.6f, 0.4f, 0}, {0.5f, 0.6f, 0}};
        m->uv.assign(3, glm::vec2(1e12f, 1e12f));
        m->indices = {0, 1, 2};
        m->recalculateNormals();
        return m;
    };
    struct Probe {
        glm::vec2 uv;
        platform::Color32 colour;
    };
    struct Case {
        const char* what;
        std::shared_ptr<platform::Mesh> mesh;
        glm::vec3 placement;
        glm::vec3 ball;
        float radius;
        glm::vec4 colour;
        std::vector<Probe> probes;
        int black; // texels left black, or -1 when not counted
    };
    const Case cases[] = {
        {"an opaque black ball paints white",
         Plane({0, 0}, {1, 1}, 4),
         {0, 0, 0},
         {0.5f, 0.5f, 0},
         0.2f,
         {0, 0, 0, 1},
         {{{0.5f, 0.5f}, kWhite32}},
         -1},
        // The plane's centre has uv (0.5, 0.5); coordinates outside [0, 1] are skipped.
        {"coordinates outside the texture are skipped and the part inside painted",
         Plane({0, 0}, {1, 1}, 2, {-0.5f, -0.5f}, {1.5f, 1.5f}),
         {0, 0, 0},
         {0.5f, 0.5f, 0},
         0.3f,
         kRed,
         {{{0.5f, 0.5f}, kRed32}},
         -1},
        // Its texels are never walked: the table stays as with no triangle at all.
        {"coordinates far beyond the texture paint no texel",
         farOff(),
         {0, 0, 0},
         {0.5f, 0.5f, 0},
         0.2f,
         kRed,
         {},
         2 * 128 + 1 + 2 * 128},
        // Past about 256 the (1, 1, 1) offset vanishes in single precision: the ball is still
        // painted as a ball round its point.
        {"a far ball whose segment collapses still paints",
         Plane({299, 299}, {301, 301}, 4),
         {0, 0, 0},
         {300, 300, 0},
         0.4f,
         kRed,
         {{{0.5f, 0.5f}, kRed32}, {{0.5f, 0.6f}, kRed32}, {{0.5f, 0.9f}, kWhite32}},
         -1},
        // Points are picked in the world; a structure placed away from its mesh coordinates is
        // painted where it was clicked.
        {"a placed structure is painted where it was clicked",
         Plane({0, 0}, {1, 1}, 4),
         {5, 0, 0},
         {5.5f, 0.5f, 0},
         0.2f,
         kRed,
         {{{0.5f, 0.5f}, kRed32}},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto od = AddPlane(c.mesh, c.placement);
        od->AdH.colorshapes.push_back(Shape({Point(c.ball, c.radius, c.colour)}));
        labels->Refresh_TEXURECOLOR(od, false);
        for (const Probe& p : c.probes)
            EXPECT_EQ(TexelAt(*od, p.uv), p.colour) << p.uv.x << "," << p.uv.y;
        if (c.black >= 0) {
            EXPECT_EQ(CountOf(*od, kBlack32), c.black);
        }
    }
}

// A composition's structure entry holds any number of colour points. A chain of large balls on a
// plane whose texture covers [0, 1] makes 128 x 128 colour tests per link at 128 texels: 256
// links are exactly the bound and paint whole, one more is cut short with one log line and
// leaves no cache to be copied as whole.
TEST_F(ColorBallPainting, AChainAtTheBoundPaintsWholeAndOnePastItIsCutShort) {
    ASSERT_EQ(LABELS_Script::kColourTestLimit, 256LL * 128 * 128);
    const auto entry = [](int points) {
        std::string cps;
        for (int i = 0; i < points; ++i)
            cps += "<cp>" + std::to_string(0.001 * i) + ",0.5,0,10,1,0,0,1</cp>";
        return "<E><AE_ID>Plane</AE_ID><css><cs><cps>" + cps + "</cps></cs></css></E>";
    };
    struct Case {
        const char* what;
        int points;
        bool cut;
    } cases[] = {
        {"257 points: 256 links, at the bound", 257, false},
        {"258 points: one link past it", 258, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(entry(c.points).c_str()));
        auto read = KES::ENVIRONMENT_lib::ReadStructureEntry(doc.child("E"));
        ASSERT_TRUE(read) << read.error;
        ASSERT_EQ(read.value.shapes.size(), 1u);
        ASSERT_EQ(read.value.shapes[0]->points.size(), static_cast<std::size_t>(c.points));
        auto od = AddPlane(Plane({0, 0}, {1, 1}, 1));
        od->AdH.colorshapes = read.value.shapes;
        platform::LogCapture log;
        labels->Refresh_TEXURECOLOR(od, false);
        EXPECT_EQ(log.count(platform::LogLevel::Error, "colour tests made"), c.cut ? 1 : 0);
        const auto& shape = *od->AdH.colorshapes[0];
        EXPECT_EQ(shape.afectedpixels_res, c.cut ? -1 : 128);
        EXPECT_EQ(shape.points.size(), static_cast<std::size_t>(c.points)) << "no point is dropped";
        // Every link covers the plane; a painting cut short leaves its last texels white.
        EXPECT_EQ(TexelAt(*od, {0.5f, 0.5f}), kRed32);
        EXPECT_EQ(CountOf(*od, kRed32) == 128 * 128, !c.cut);
    }
}

// A mesh without texture coordinates cannot be painted: a warning, and the overlay stays.
TEST_F(ColorBallPainting, MeshWithoutTextureCoordinatesKeepsItsOverlay) {
    auto mesh = Plane({0, 0}, {1, 1}, 2);
    mesh->uv.clear();
    auto od = AddPlane(mesh);
    od->AdH.colorshapes.push_back(Shape({Point({0.5f, 0.5f, 0}, 0.2f, kRed)}));
    platform::LogCapture log;
    labels->Refresh_TEXURECOLOR(od, false);
    EXPECT_TRUE(log.contains("Refresh_TEXURECOLOR  count_cp 1"));
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "no texture coordinates"), 1);
    EXPECT_FALSE(od->AdH._OverlayTex);
}

TEST(ColorBallGeometry, PointInTriangleAndBarycentric) {
    const glm::vec2 a{0, 0}, b{1, 0}, c{0, 1};
    struct Case {
        glm::vec2 q;
        bool inside;
    };
    for (const Case& k : {Case{{0.25f, 0.25f}, true}, Case{{0.5f, 0.0f}, true}, Case{{0.0f, 0.0f}, true},
                          Case{{0.6f, 0.6f}, false}, Case{{-0.1f, 0.2f}, false}})
        EXPECT_EQ(LABELS_Script::PointInTriangle(k.q, a, b, c), k.inside) << k.q.x << "," << k.q.y;
    const LABELS_Script::Barycentric w(a, b, c, {0.25f, 0.5f});
    EXPECT_NEAR(w.u, 0.25f, 1e-6f);
    EXPECT_NEAR(w.v, 0.25f, 1e-6f);
    EXPECT_NEAR(w.w, 0.5f, 1e-6f);
    EXPECT_TRUE(w.IsInside());
    const glm::vec3 p = w.Interpolate({0, 0, 0}, {4, 0, 0}, {0, 4, 0});
    EXPECT_NEAR(p.x, 1.0f, 1e-6f);
    EXPECT_NEAR(p.y, 2.0f, 1e-6f);
}

TEST(ColorBallGeometry, MustAddColorIsTheCapsule) {
    ColorShape seg;
    auto A = std::make_shared<KES::LABELS_lib::CloudPoint>();
    auto B = std::make_shared<KES::LABELS_lib::CloudPoint>();
    A->V = {0, 0, 0};
    B->V = {2, 0, 0};
    A->paintradius = 0.5f;
    A->color = {0, 1, 0, 1};
    B->color = {1, 0, 0, 1};
    seg.points = {A, B};
    struct Case {
        glm::vec3 q;
        bool painted;
    };
    for (const Case& k : {Case{{1, 0.4f, 0}, true}, Case{{-0.4f, 0, 0}, true}, Case{{1, 0.6f, 0}, false},
                          Case{{-0.6f, 0, 0}, false}, Case{{2.3f, 0.3f, 0}, true}, Case{{5, 0, 0}, false}})
        EXPECT_EQ(LABELS_Script::MustAddColor(k.q, seg), k.painted ? A->color : glm::vec4(0, 0, 0, 1))
            << k.q.x << "," << k.q.y;
}

} // namespace
