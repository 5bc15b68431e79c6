#pragma once
// Golden-image checks: a drawn picture against tests/<folder>/<name>.png. The actual picture and
// the difference (per pixel the worst channel difference, as grey) go to the build tree, in
// test-output/golden/. With ATLAS_UPDATE_GOLDEN=1 the golden is written instead and the check
// passes (then look at the picture before committing it).
#include "platform/gfx/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace atlas::test {

// Every limit is inclusive; the defaults allow anything, so a test names the limits it means.
struct GoldenLimits {
    int maxDifference = 255; // worst channel difference, 0..255
    double maxMean = 255;    // mean channel difference over r, g, b, a
    double maxShareOff = 1;  // share of pixels with a channel off by more than pixelTolerance
    int pixelTolerance = 255;
};

// A whole screen of the running atlas in software GL: its golden up to the rasteriser's noise on
// edges, where a missing control, label or leader line is far beyond either limit.
inline constexpr GoldenLimits kScreenLimits{
    .maxDifference = 64, .maxMean = 0.5, .maxShareOff = 0.002, .pixelTolerance = 16};

// `folder` is the golden folder under tests/, e.g. "platform/gfx/golden".
::testing::AssertionResult matchesGolden(const platform::Image& actual, const std::string& folder,
                                         const std::string& name, const GoldenLimits& limits);
// The comparison of matchesGolden alone, against a picture in memory: nothing is read or written.
::testing::AssertionResult withinGoldenLimits(const platform::Image& actual, const platform::Image& golden,
                                              const GoldenLimits& limits);

} // namespace atlas::test
