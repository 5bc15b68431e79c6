// The offered blur filters and geometry helpers of the labels controller.
#include "annotation/BlurFilters.h"
#include "annotation/LABELS_Script.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using atlas::test::FreshGlobals;

// The default size is not square, so a mix-up of width and height has a chance to show.
std::shared_ptr<platform::Texture> Uniform(glm::vec4 c, int w = 6, int h = 4) {
    auto t = std::make_shared<platform::Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->setPixel(x, y, c);
    return t;
}

// The tolerance is one step of an 8-bit channel, which leaves room for rounding in byte storage.
void ExpectAll(const platform::Texture& t, glm::vec4 c) {
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const glm::vec4 p = t.getPixel(x, y);
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(p[k], c[k], 1.0f / 255) << x << "," << y;
        }
}

class BlurAndGeometry : public FreshGlobals {
  protected:
    // The base set-up has to run before the scene is used. The pointer kept here is a plain one
    // and does not own the component.
    void SetUp() override {
        FreshGlobals::SetUp();
        labels = platform::Scene::current().createObject("ARRAYS")->addComponent<LABELS_Script>().get();
    }
    LABELS_Script* labels = nullptr;
};

// The input alpha is 0.5, so an expected alpha of 1 shows that the blurs replace it rather than
// average it.
TEST_F(BlurAndGeometry, BlursKeepUniformColoursWithAlphaOne) {
    const glm::vec4 c{0.2f, 0.6f, 0.4f, 0.5f}, opaque{0.2f, 0.6f, 0.4f, 1.0f};
    ExpectAll(*labels->BlurImage(*Uniform(c), 2, true), opaque);
    ExpectAll(*labels->FastBlur(Uniform(c), 2, 2), opaque);
    const auto same = Uniform(c);
    // Two shared pointers are compared here: with a last argument of 0 the input texture itself
    // must come back, not an equal copy.
    EXPECT_EQ(labels->FastBlur(same, 2, 0), same);

    LABELS_Script::LinearBlur blur;
    ExpectAll(*blur.OneDimensialBlur(Uniform(c), 0, true), opaque);
    ExpectAll(*blur.Blur(Uniform(c), 1, 2), opaque);

    // Radius 0 gives back each pixel, with alpha 1.
    auto mixed = Uniform(c, 3, 1);
    // This pixel differs from its neighbours in colour and alpha, so any mixing at radius 0 would
    // show in the result.
    mixed->setPixel(1, 0, {1, 0, 0, 0.2f});
    const auto out = blur.OneDimensialBlur(mixed, 0, true);
    EXPECT_EQ(out->getPixel32(1, 0), (platform::Color32{255, 0, 0, 255}));
    EXPECT_FALSE(out->mipmaps());
}

// The row is 1, 1, 0, 1, 1 and the radius is 1, so each inner window spans three pixels.
TEST_F(BlurAndGeometry, WindowBlurAveragesAndKeepsDarkPixels) {
    auto line = Uniform({1, 1, 1, 1}, 5, 1);
    line->setPixel(2, 0, {0, 0, 0, 1});
    LABELS_Script::LinearBlur blur;
    const auto out = blur.OneDimensialBlur(line, 1, true);
    // Beside the dark pixel the window's mean (2 / 3) is darker than the pixel itself.
    EXPECT_NEAR(out->getPixel(1, 0).r, 2.0f / 3, 1.0f / 255);
    // The dark pixel is darker than its window: it keeps its own channels.
    EXPECT_EQ(out->getPixel32(2, 0), (platform::Color32{0, 0, 0, 255}));
    // The edge pixel must stay white: counting the place outside the row as black would give 2 / 3
    // instead.
    EXPECT_NEAR(out->getPixel(0, 0).r, 1.0f, 1.0f / 255);
}

TEST_F(BlurAndGeometry, GeometryCases) {
    EXPECT_FLOAT_EQ(LABELS_Script::Area({0, 0}, {2, 0}, {0, 2}), 2.0f);
    // The point lies to the left of the line from (0, 0) to (2, 0), and the cross product is 2 * 1
    // - 0 * 1 = 2, hence positive.
    EXPECT_FLOAT_EQ(LABELS_Script::sign({1, 1}, {0, 0}, {2, 0}), 2.0f);
    // The weights follow the corner order and sum to 1: 0.5 * (0, 0) + 0.25 * (1, 0) + 0.25 * (0,
    // 1) is the point itself.
    const glm::vec3 w = LABELS_Script::GetBarycentric({0, 0}, {1, 0}, {0, 1}, {0.25f, 0.25f});
    EXPECT_FLOAT_EQ(w.x, 0.5f);
    EXPECT_FLOAT_EQ(w.y, 0.25f);
    EXPECT_FLOAT_EQ(w.z, 0.25f);

    struct Closest {
        glm::vec3 point, expected;
    };
    // The first point projects before the segment's start and the last beyond its end, so both
    // clamp to an end; the middle one projects inside, to x = 1.
    for (const Closest& k :
         {Closest{{-1, 1, 0}, {0, 0, 0}}, Closest{{1, 1, 0}, {1, 0, 0}}, Closest{{5, 0, 0}, {2, 0, 0}}})
        EXPECT_EQ(LABELS_Script::GetClosestPointOnLineSegment({0, 0, 0}, {2, 0, 0}, k.point), k.expected);

    const auto crossing = LABELS_Script::FindIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0});
    EXPECT_TRUE(crossing.lines_intersect);
    EXPECT_TRUE(crossing.segments_intersect);
    EXPECT_EQ(crossing.intersection, glm::vec2(1, 1));
    // The lines meet at (3, 0), but the first segment ends at x = 1, so the closest points are
    // that end and the meeting point.
    const auto apart = LABELS_Script::FindIntersection({0, 0}, {1, 0}, {3, -1}, {3, 1});
    EXPECT_TRUE(apart.lines_intersect);
    EXPECT_FALSE(apart.segments_intersect);
    EXPECT_EQ(apart.close_p1, glm::vec2(1, 0));
    EXPECT_EQ(apart.close_p2, glm::vec2(3, 0));
    // The second pair lies on one line and must be reported like the parallel pair. NaN never
    // equals itself, so the checks use isnan.
    for (const auto& parallel : {LABELS_Script::FindIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}),
                                 LABELS_Script::FindIntersection({0, 0}, {1, 0}, {2, 0}, {3, 0})}) {
        EXPECT_FALSE(parallel.lines_intersect);
        EXPECT_FALSE(parallel.segments_intersect);
        EXPECT_TRUE(std::isnan(parallel.intersection.x) && std::isnan(parallel.close_p1.y) &&
                    std::isnan(parallel.close_p2.x));
    }

    EXPECT_TRUE(LABELS_Script::GetEnlargedPolygon({}, 1).empty());
    // The edges move along (-e.y, e.x): inwards for a counter-clockwise polygon.
    const auto grown = LABELS_Script::GetEnlargedPolygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 0.5f);
    ASSERT_EQ(grown.size(), 4u);
    EXPECT_EQ(grown[0], glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(grown[2], glm::vec2(1.5f, 1.5f));
}

TEST_F(BlurAndGeometry, UvTo3DFindsTheSurfacePointInTheWorld) {
    platform::Mesh quad;
    quad.positions = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    quad.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    labels->sceneObject().transform.position = {10, 0, 0};
    // Here v is greater than u, so the point falls in the second triangle. The local point is
    // twice the coordinate, (0.5, 1.5), and the object's position adds 10 to x.
    const glm::vec3 p = labels->UvTo3D({0.25f, 0.75f}, quad);
    EXPECT_NEAR(p.x, 10.5f, 1e-5f);
    EXPECT_NEAR(p.y, 1.5f, 1e-5f);
    // No triangle covers u = 1.5, and the result is the plain zero vector, without the object's
    // offset.
    EXPECT_EQ(labels->UvTo3D({1.5f, 0.5f}, quad), glm::vec3(0));
}

} // namespace
