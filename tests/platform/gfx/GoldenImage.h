#pragma once
// Golden-image checks for the GL tests. The golden pictures are in tests/<folder>/golden (the
// test folder, platform/gfx unless given); the actual picture and the difference are written
// next to the test program, in gl-images/.
// Run with ATLAS_UPDATE_GOLDEN=1 to write the golden pictures instead (then look at them).
#include "platform/gfx/ImageDiff.h"
#include "platform/gfx/PngCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace atlas::test {

inline std::filesystem::path goldenFolder(const std::string& testFolder = "platform/gfx") {
    const std::filesystem::path inside = std::filesystem::path("tests") / testFolder / "golden";
#ifdef ATLAS_SOURCE_DIR
    return std::filesystem::path(ATLAS_SOURCE_DIR) / inside;
#endif
    // Run by hand from a test folder: the repository is the nearest parent that holds it.
    for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / inside)) return dir / inside;
        if (dir == dir.parent_path()) break;
    }
    return inside;
}

inline std::filesystem::path glOutputFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::temp_directory_path() : exe.parent_path()) / "gl-images";
}

// maxThreshold bounds the worst channel difference, meanThreshold the mean over all channels.
inline ::testing::AssertionResult matchesGolden(const platform::Image& actual, const std::string& name,
                                                int maxThreshold, double meanThreshold,
                                                const std::string& testFolder = "platform/gfx") {
    const std::string golden = (goldenFolder(testFolder) / (name + ".png")).string();
    const std::string out = (glOutputFolder() / name).string();
    platform::PngCodec::writeFile(out + ".actual.png", actual);
    if (const char* update = std::getenv("ATLAS_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        if (!platform::PngCodec::writeFile(golden, actual))
            return ::testing::AssertionFailure() << "could not write " << golden;
        return ::testing::AssertionSuccess() << "golden written";
    }
    const auto expected = platform::PngCodec::readFile(golden);
    if (!expected) return ::testing::AssertionFailure() << "no golden picture " << golden;
    const platform::ImageDiff d = platform::ImageDiff::compare(actual, *expected);
    if (d.sameSize) platform::PngCodec::writeFile(out + ".diff.png", d.diff);
    if (d.sameSize && d.maxDifference <= maxThreshold && d.meanDifference <= meanThreshold)
        return ::testing::AssertionSuccess();
    std::ostringstream why;
    why << name << ": max difference " << d.maxDifference << " (limit " << maxThreshold << "), mean "
        << d.meanDifference << " (limit " << meanThreshold << "); see " << out << ".*.png";
    return ::testing::AssertionFailure() << why.str();
}

} // namespace atlas::test
