// The limits of the whole-screen goldens see what they are there for: a committed golden with
// one toolbar, or the labels, marker and leader lines, painted over in the background colour no
// longer passes for itself.
#include "platform/gfx/Image.h"
#include "platform/gfx/PngCodec.h"
#include "support/platform/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Rect {
    int x, y, width, height; // pixels, from the top left
};
// End points in the same pixel coordinates as Rect, kept as floats for the interpolation in Paint.
struct Segment {
    float x0, y0, x1, y1;
};

// An unreadable file gives a default image, so callers must check the size before they index
// pixels; the test does so by asserting the width.
platform::Image Golden(const std::string& name) {
    const auto image =
        platform::PngCodec::readFile(std::string(ATLAS_SOURCE_DIR) + "/tests/sample/golden/" + name);
    return image ? *image : platform::Image{};
}

// The colour of the scene's background, below the scene's frame.
std::array<std::uint8_t, 4> Background(const platform::Image& image) {
    // Takes the pixel in column 640, 20 rows above the bottom edge. In a 1280 x 720 image that is
    // row 700, at byte (700 * 1280 + 640) * 4 = 3586560. A smaller image could put the index out
    // of range.
    const auto* p = &image.rgba[(static_cast<std::size_t>(image.height - 20) * image.width + 640) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Clips to the image, so a rectangle that lies outside paints nothing. The far edges are
// exclusive: x 1248 with width 32 covers columns 1248 to 1279.
void Paint(platform::Image& image, const Rect& r, const std::array<std::uint8_t, 4>& colour) {
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, image.height); ++y)
        for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, image.width); ++x)
            std::copy(colour.begin(), colour.end(),
                      &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4]);
}

// A line seven pixels wide.
void Paint(platform::Image& image, const Segment& s, const std::array<std::uint8_t, 4>& colour) {
    // Adding 1 keeps the divisor below from being zero for a single point and makes each step
    // shorter than a pixel. The line from (813, 186) to (742, 264) is about 105.5 long and takes
    // 106 steps, so its squares overlap without gaps.
    const int steps = static_cast<int>(std::hypot(s.x1 - s.x0, s.y1 - s.y0)) + 1;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // Subtracting 3 centres the seven-pixel square on the point.
        Paint(image,
              Rect{static_cast<int>(s.x0 + (s.x1 - s.x0) * t) - 3,
                   static_cast<int>(s.y0 + (s.y1 - s.y0) * t) - 3, 7, 7},
              colour);
    }
}

TEST(ScreenGoldenLimits, AGoldenWithAToolbarOrItsLabelsPaintedOverFails) {
    struct Case {
        const char* what;
        const char* golden;
        std::vector<Rect> rects;
        std::vector<Segment> lines;
    } cases[] = {
        {"the right toolbar", "sample_foot_toolbars.png", {{1248, 0, 32, 720}}, {}},
        {"the left toolbar", "sample_foot_calcaneus.png", {{0, 0, 32, 720}}, {}},
        {"the labels, the marker and the leader lines",
         "sample_foot_calcaneus.png",
         {{829, 174, 46, 21}, {888, 300, 73, 21}, {808, 176, 17, 17}, {867, 302, 17, 17}},
         {{813, 186, 742, 264}, {871, 311, 768, 333}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::Image golden = Golden(c.golden);
        // The rectangles and lines are pixel positions on a screen 1280 wide and would miss their
        // targets at another size.
        ASSERT_EQ(golden.width, 1280);
        // The untouched golden has to pass first; otherwise limits that reject everything would
        // satisfy the last check too.
        EXPECT_TRUE(atlas::test::withinGoldenLimits(golden, golden, atlas::test::kScreenLimits));
        platform::Image edited = golden;
        const auto colour = Background(golden);
        // All shapes of a case are painted before the one comparison, so a failure is required of
        // them together, not of each label or line by itself.
        for (const auto& r : c.rects)
            Paint(edited, r, colour);
        for (const auto& s : c.lines)
            Paint(edited, s, colour);
        EXPECT_FALSE(atlas::test::withinGoldenLimits(edited, golden, atlas::test::kScreenLimits));
    }
}

} // namespace
