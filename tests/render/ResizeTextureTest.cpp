// Bilinear resampling of textures: aligned corners, clamped edges, the source untouched.
#include "render/IMG_lib.h"

#include "platform/base/LogCapture.h"
#include "platform/gfx/Texture.h"

#include <gtest/gtest.h>

#include <memory>

namespace atlas::test {
namespace {
using KES::IMG_lib::resizeTexture;
using platform::Color32;

// A 2 x 2 source: red grows with x, green with y.
std::unique_ptr<platform::Texture> Ramp() {
    auto t = std::make_unique<platform::Texture>(2, 2);
    t->setPixel32(0, 0, {0, 0, 0, 255});
    t->setPixel32(1, 0, {200, 0, 0, 255});
    t->setPixel32(0, 1, {0, 100, 0, 255});
    t->setPixel32(1, 1, {200, 100, 0, 255});
    t->apply();
    return t;
}

TEST(ResizeTexture, UpsamplesWithClampedEdgesAndNoHalfPixelOffset) {
    const auto src = Ramp();
    auto out = resizeTexture(*src, 4, 4, 1);
    ASSERT_EQ(out->width(), 4);
    ASSERT_EQ(out->height(), 4);
    struct Case {
        int x, y;
        Color32 want;
    };
    const Case cases[] = {
        {0, 0, {0, 0, 0, 255}},     // pixel (0, 0) of both images aligned
        {1, 0, {100, 0, 0, 255}},   // half way between the first two columns
        {2, 0, {200, 0, 0, 255}},   // on the last source column
        {3, 0, {200, 0, 0, 255}},   // past it: the column is its own neighbour
        {0, 1, {0, 50, 0, 255}},    //
        {3, 3, {200, 100, 0, 255}}, // clamped both ways, nothing wraps
        {1, 1, {100, 50, 0, 255}},  // the centre of four
    };
    for (const Case& c : cases)
        EXPECT_EQ(out->getPixel32(c.x, c.y), c.want) << c.x << "," << c.y;
    EXPECT_EQ(src->width(), 2) << "the source is not changed";
    EXPECT_EQ(src->getPixel32(1, 1), (Color32{200, 100, 0, 255}));
}

TEST(ResizeTexture, DownsamplesOntoEverySecondPixelAndOddSizes) {
    platform::Texture src(8, 6);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 6; ++y)
            src.setPixel32(x, y, {static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 10), 7, 9});
    auto half = resizeTexture(src, 4, 3, 1);
    EXPECT_EQ(half->getPixel32(3, 2), (Color32{60, 40, 7, 9}));
    auto odd = resizeTexture(src, 3, 1, 1);
    ASSERT_EQ(odd->width(), 3);
    ASSERT_EQ(odd->height(), 1);
    // rx = 8 / 3: the last column samples 5.33 between 50 and 60, alpha carried through.
    EXPECT_EQ(odd->getPixel32(2, 0), (Color32{53, 0, 7, 9}));
}

TEST(ResizeTexture, OtherAlgorithmsLogAndLeaveTheNewTextureUnwritten) {
    platform::LogCapture log;
    const auto src = Ramp();
    auto out = resizeTexture(*src, 3, 5, 2);
    EXPECT_TRUE(log.contains("not implemented"));
    EXPECT_EQ(out->width(), 3);
    EXPECT_EQ(out->height(), 5);
    for (const Color32& p : out->pixels())
        EXPECT_EQ(p, Color32{});
}

TEST(ResizeTexture, NoPixelsOnEitherSideGivesAnEmptyTexture) {
    const auto src = Ramp();
    EXPECT_EQ(resizeTexture(*src, 0, 4, 1)->width(), 0);
    EXPECT_EQ(resizeTexture(*src, 4, -1, 1)->height(), 0);
    const platform::Texture none(0, 0);
    auto out = resizeTexture(none, 2, 2, 1);
    EXPECT_EQ(out->width(), 2);
    EXPECT_EQ(out->getPixel32(1, 1), Color32{});
}

} // namespace
} // namespace atlas::test
