#pragma once
// Compares a drawn picture with a golden PNG under tests/platform/gui/golden/. The actual and
// the difference pictures go to the build tree (test-output/gui/). With ATLAS_UPDATE_GOLDEN=1
// the golden is written instead (and the comparison passes).
#include "platform/gfx/Image.h"

#include <string>

namespace atlas::test {

struct GoldenThresholds {
    // Mean absolute difference per channel, in 0..255.
    double maxMean = 1.0;
    // Share of pixels with a channel off by more than `pixelTolerance`.
    double maxShareOff = 0.005;
    int pixelTolerance = 48;
};

struct GoldenResult {
    bool ok = false;
    std::string message;
};

GoldenResult compareWithGolden(const platform::Image& actual, const std::string& name,
                               const GoldenThresholds& t);

} // namespace atlas::test
