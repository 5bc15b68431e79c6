/*
 * Exercises Texture in memory: pixel access inside and outside its edges, bilinear reads, and
 * encoding and loading of PNG and JPEG. Row 0 of a texture is the bottom one while image files
 * start at the top, so encoding and loading each turn the rows over. Calls with unusable input
 * leave the texture as it was.
 */
#include "platform/gfx/Texture.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/PngCodec.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// 2 x 2: red, green along the bottom; blue, transparent white along the top.
void paintChecker(Texture& t) {
    t.reinitialize(2, 2);
    t.setPixel32(0, 0, {255, 0, 0, 255});
    t.setPixel32(1, 0, {0, 255, 0, 255});
    t.setPixel32(0, 1, {0, 0, 255, 255});
    t.setPixel32(1, 1, {255, 255, 255, 0});
}

TEST(Texture, PixelsOutsideFollowTheWrapMode) {
    Texture t(1, 1);
    paintChecker(t);
    // Repeat is the mode a new texture starts with. Column 2 wraps to 0 and column -1 to 1, which
    // the plain % operator would not give, as -1 % 2 is -1.
    EXPECT_EQ(t.getPixel32(2, 0), (Color32{255, 0, 0, 255})) << "repeat";
    EXPECT_EQ(t.getPixel32(-1, 0), (Color32{0, 255, 0, 255})) << "repeat";
    t.wrapMode = WrapMode::Clamp;
    EXPECT_EQ(t.getPixel32(5, -3), (Color32{0, 255, 0, 255}));
    // Writes do not follow the wrap mode: clamped, (7, 7) would have landed on (1, 1), the pixel
    // checked next.
    t.setPixel32(7, 7, {1, 2, 3, 4}); // outside: ignored
    EXPECT_EQ(t.getPixel32(1, 1), (Color32{255, 255, 255, 0}));
}

TEST(Texture, BilinearReadsBetweenPixelCentres) {
    Texture t(2, 1);
    // Clamp matters for the last check, as repeat would turn 1.5 into 0.5 and give the half-way
    // value.
    t.wrapMode = WrapMode::Clamp;
    t.setPixel(0, 0, {0.0f, 0.0f, 0.0f, 1.0f});
    t.setPixel(1, 0, {1.0f, 1.0f, 1.0f, 1.0f});
    // With two pixels the centres lie at 0.5 / 2 = 0.25 and 1.5 / 2 = 0.75, so 0.5 mixes both
    // equally.
    EXPECT_FLOAT_EQ(t.getPixelBilinear(0.25f, 0.5f).r, 0.0f) << "first centre";
    EXPECT_FLOAT_EQ(t.getPixelBilinear(0.5f, 0.5f).r, 0.5f) << "half way";
    EXPECT_FLOAT_EQ(t.getPixelBilinear(0.75f, 0.5f).r, 1.0f) << "second centre";
    EXPECT_FLOAT_EQ(t.getPixelBilinear(1.5f, 0.5f).r, 1.0f) << "clamped";
}

TEST(Texture, EmptyTextureIgnoresPixelWork) {
    // One zero side makes the whole texture empty, so the height of 5 is dropped too.
    Texture t(0, 5);
    EXPECT_EQ(t.width(), 0);
    EXPECT_EQ(t.height(), 0);
    t.setPixel(0, 0, Color(1.0f));
    EXPECT_EQ(t.getPixel32(0, 0), Color32{});
    EXPECT_TRUE(t.encodeToPNG().empty());
}

TEST(Texture, PngRoundTripKeepsEveryPixelAndTheRowOrder) {
    Texture t(1, 1);
    paintChecker(t);
    const std::vector<uint8_t> png = t.encodeToPNG();
    ASSERT_TRUE(PngCodec::isPng(png));
    // Rows are stored from the top: the first pixel of the file is the top left (0, 1).
    const auto image = PngCodec::decode(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image.value.rgba[2], 255) << "blue of pixel (0, 1)";
    Texture back(1, 1);
    ASSERT_TRUE(back.loadImage(png));
    ASSERT_EQ(back.width(), 2);
    // Includes the white pixel with alpha 0, whose colour must survive although it is invisible.
    EXPECT_EQ(back.pixels(), t.pixels());
}

TEST(Texture, JpegRoundTripIsClose) {
    Texture t(16, 16);
    // JPEG is lossy, so a flat colour and a tolerance of 3 are used; alpha comes back as 255
    // because the format has none.
    t.fill({200, 100, 50, 255});
    const std::vector<uint8_t> jpg = t.encodeToJPG(95);
    ASSERT_TRUE(JpegCodec::isJpeg(jpg));
    Texture back(1, 1);
    ASSERT_TRUE(back.loadImage(jpg));
    ASSERT_EQ(back.width(), 16);
    const Color32 c = back.getPixel32(8, 8);
    EXPECT_NEAR(c.r, 200, 3);
    EXPECT_NEAR(c.g, 100, 3);
    EXPECT_NEAR(c.b, 50, 3);
    EXPECT_EQ(c.a, 255);
}

TEST(Texture, BadImageDataLeavesTheTextureAndLogs) {
    Texture t(1, 1);
    paintChecker(t);
    LogCapture log;
    const std::vector<uint8_t> cases[] = {
        {}, {1, 2, 3}, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}, {0xFF, 0xD8, 0xFF, 0}};
    for (const auto& bytes : cases)
        EXPECT_FALSE(t.loadImage(bytes));
    // One error for each of the four inputs, the empty one included.
    EXPECT_EQ(log.count(LogLevel::Error, "Texture::loadImage"), 4);
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.getPixel32(0, 0), (Color32{255, 0, 0, 255}));
}

TEST(Texture, SetPixelsNeedsTheWholeCount) {
    Texture t(2, 2);
    LogCapture log;
    const std::vector<Color32> three(3, Color32{9, 9, 9, 9});
    // Three colours for four pixels: the call is refused as a whole, so not even the first pixel
    // changes.
    t.setPixels(three);
    EXPECT_EQ(log.count(LogLevel::Warning, "setPixels"), 1);
    EXPECT_EQ(t.getPixel32(0, 0), Color32{});
}

} // namespace
