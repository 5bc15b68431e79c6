/*
 * Compares a drawn picture with a stored or given one and turns the outcome into a gtest result.
 * Both checks first make sure that the sizes agree, then hand the difference picture to the same
 * judging step, so a limit means the same in either. The file-based check also leaves its pictures
 * in the build tree, and in update mode writes the golden instead of judging.
 */
#include "support/platform/GoldenImage.h"

#include "platform/gfx/ImageDiff.h"
#include "platform/gfx/PngCodec.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace atlas::test {
namespace {

// Reads just the first channel of each pixel, which is enough because the difference picture is
// grey. A pixel counts when it is strictly above the tolerance, so a tolerance of 255 counts none.
double shareOver(const platform::Image& diff, int tolerance) {
    const std::size_t pixels = diff.rgba.size() / 4;
    // Without this an empty picture would give 0/0, a NaN that fails each comparison with a limit.
    if (pixels == 0) return 0;
    std::size_t off = 0;
    for (std::size_t p = 0; p < pixels; ++p)
        if (diff.rgba[p * 4] > tolerance) ++off;
    return static_cast<double>(off) / static_cast<double>(pixels);
}

// The value must be exactly "1"; an unset variable gives null, which must not reach std::string.
bool updating() {
    const char* update = std::getenv("ATLAS_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

::testing::AssertionResult judged(const platform::ImageDiff& d, const GoldenLimits& limits,
                                  const std::string& name, const std::string& where) {
    // All three limits must hold. With a share limit of 0.002, a picture of 200 x 200 pixels
    // passes with 80 pixels off (80 / 40000) and fails with 81.
    const double share = shareOver(d.diff, limits.pixelTolerance);
    if (d.maxDifference <= limits.maxDifference && d.meanDifference <= limits.maxMean &&
        share <= limits.maxShareOff)
        return ::testing::AssertionSuccess();
    std::ostringstream why;
    why << name << ": max difference " << d.maxDifference << " (limit " << limits.maxDifference << "), mean "
        << d.meanDifference << " (limit " << limits.maxMean << "), pixels off by more than "
        << limits.pixelTolerance << ": " << share * 100 << "% (limit " << limits.maxShareOff * 100 << "%)"
        << where;
    return ::testing::AssertionFailure() << why.str();
}

} // namespace

::testing::AssertionResult withinGoldenLimits(const platform::Image& actual, const platform::Image& golden,
                                              const GoldenLimits& limits) {
    const platform::ImageDiff d = platform::ImageDiff::compare(actual, golden);
    if (!d.sameSize) return ::testing::AssertionFailure() << "the sizes differ";
    return judged(d, limits, "picture", "");
}

::testing::AssertionResult matchesGolden(const platform::Image& actual, const std::string& folder,
                                         const std::string& name, const GoldenLimits& limits) {
    const auto golden = std::filesystem::path(ATLAS_SOURCE_DIR) / "tests" / folder / (name + ".png");
    const auto out = std::filesystem::path(ATLAS_BUILD_DIR) / "test-output" / "golden" / name;
    // Written before any early return, so the picture is there to look at even when the golden is
    // missing or has another size.
    platform::PngCodec::writeFile(out.string() + ".actual.png", actual);
    if (updating()) {
        if (!platform::PngCodec::writeFile(golden.string(), actual))
            return ::testing::AssertionFailure() << "could not write " << golden.string();
        return ::testing::AssertionSuccess() << "golden written: " << golden.string();
    }
    const auto expected = platform::PngCodec::readFile(golden.string());
    if (!expected)
        return ::testing::AssertionFailure()
               << "no golden picture " << golden.string() << " (run with ATLAS_UPDATE_GOLDEN=1 to make it)";
    const platform::ImageDiff d = platform::ImageDiff::compare(actual, *expected);
    if (!d.sameSize)
        return ::testing::AssertionFailure() << name << ": size differs from " << golden.string();
    platform::PngCodec::writeFile(out.string() + ".diff.png", d.diff);
    return judged(d, limits, name, "; see " + out.string() + ".*.png");
}

} // namespace atlas::test
