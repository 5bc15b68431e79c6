// The screen-scaling rule: device screens to the GUI's virtual screen.
#include "gui/ScreenScaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
using KES::GUI_lib::ScaleScreen;
using KES::GUI_lib::ScreenScalingInput;

// NaN compares false with everything, so a limit made of plain comparisons can let it through.
// That is why the scale and the density each have a row for it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(ScreenScaling, Table) {
    struct Case {
        const char* name;
        ScreenScalingInput in;
        int width, height;
        // In the rows with neither the web flag nor an emulator factor, the corrected density is
        // the simulated one times the shrink of the long side. The first row gives 480 * 480 /
        // 1920 = 120. Without a density, 1080 / 4 = 270 takes its place and gives 270 * 960 / 1920
        // = 135.
        float dpiCorrected, dpiSimulated;
    };
    const Case cases[] = {
        {"dense landscape: twelve steps", {1920, 1080, 480, false, 1, 1}, 480, 276, 120, 480},
        {"dense portrait", {1080, 1920, 480, false, 1, 1}, 276, 480, 120, 480},
        {"scale 1.5 stops on the short side", {1920, 1080, 480, false, 1.5f, 1}, 560, 318, 140, 480},
        {"scale 0.5", {1920, 1080, 480, false, 0.5f, 1}, 960, 552, 240, 480},
        {"low density unchanged", {1024, 768, 132, false, 1, 1}, 1024, 768, 132, 132},
        {"no density: a quarter of the short side", {1080, 1920, 0, false, 1, 1}, 544, 960, 135, 270},
        {"web build", {1280, 720, 0, true, 1, 1}, 1280, 720, 160, 144},
        {"web build scaled", {1280, 720, 0, true, 1.25f, 1}, 1024, 576, 128, 144},
        {"emulator factor", {1024, 768, 132, false, 1, 0.5f}, 512, 384, 132, 132},
        // The user's scale is read within [0.5, 1.5]; a value that is no number reads as 1.
        {"scale 0 reads 0.5", {1920, 1080, 480, false, 0, 1}, 960, 552, 240, 480},
        {"scale -1 reads 0.5", {1920, 1080, 480, false, -1, 1}, 960, 552, 240, 480},
        {"scale NaN reads 1", {1920, 1080, 480, false, kNaN, 1}, 480, 276, 120, 480},
        {"scale 3 reads 1.5", {1920, 1080, 480, false, 3, 1}, 560, 318, 140, 480},
        {"density NaN as none", {1080, 1920, kNaN, false, 1, 1}, 544, 960, 135, 270},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = ScaleScreen(c.in);
        // Must stop the row here, since the lines below read the value.
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->ScreenWidthCorrected, c.width);
        EXPECT_EQ(s->ScreenHeightCorrected, c.height);
        EXPECT_FLOAT_EQ(s->DpiCorrected, c.dpiCorrected);
        EXPECT_FLOAT_EQ(s->DpiSimulated, c.dpiSimulated);
        // The two ratios are checked apart because they can differ: the first row has 480 / 1920 =
        // 0.25 across but 276 / 1080, about 0.256, down. The cast keeps the division out of whole
        // numbers.
        EXPECT_FLOAT_EQ(s->ScreenWidthRel, static_cast<float>(c.width) / c.in.W);
        EXPECT_FLOAT_EQ(s->ScreenHeightRel, static_cast<float>(c.height) / c.in.H);
    }
}

// The result is an empty optional, not a screen of size zero, so a caller has to test it before
// reading a ratio. A negative width counts as no area too.
TEST(ScreenScaling, AScreenWithoutAreaIsNotScaled) {
    for (const auto& in :
         {ScreenScalingInput{0, 720, 96}, ScreenScalingInput{1280, 0, 96}, ScreenScalingInput{-5, 720, 96}})
        EXPECT_FALSE(ScaleScreen(in).has_value());
}

} // namespace
