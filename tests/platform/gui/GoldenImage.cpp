/*
 * Judges a drawn picture against a stored PNG and leaves pictures behind for a person to look at.
 * The drawn picture is saved first; then, depending on an environment variable, it either replaces
 * the golden or is compared with it pixel by pixel. The comparison gathers a sum and a count of
 * bad pixels in one loop, which also fills the difference picture.
 */
#include "GoldenImage.h"

#include "platform/gfx/PngCodec.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace atlas::test {
namespace {

#ifndef ATLAS_SOURCE_DIR
#define ATLAS_SOURCE_DIR "."
#endif
#ifndef ATLAS_BUILD_DIR
#define ATLAS_BUILD_DIR "."
#endif

bool writePng(const std::filesystem::path& path, const platform::Image& image) {
    std::filesystem::create_directories(path.parent_path());
    const auto bytes = platform::PngCodec::encode(image);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out.good() && !bytes.empty();
}

// An absent file and one that does not decode both give nullopt, so the caller reports either as
// "no golden".
std::optional<platform::Image> readPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto image = platform::PngCodec::decode(bytes);
    if (!image) return std::nullopt;
    return std::move(image.value);
}

} // namespace

GoldenResult compareWithGolden(const platform::Image& actual, const std::string& name,
                               const GoldenThresholds& t) {
    const auto golden =
        std::filesystem::path(ATLAS_SOURCE_DIR) / "tests/platform/gui/golden" / (name + ".png");
    const auto outDir = std::filesystem::path(ATLAS_BUILD_DIR) / "test-output/gui";
    // Saved before any of the early returns, so the picture can be inspected even when the golden
    // is absent or of another size.
    writePng(outDir / (name + ".actual.png"), actual);
    const char* update = std::getenv("ATLAS_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        const bool written = writePng(golden, actual);
        return {written, written ? "golden written: " + golden.string() : "cannot write " + golden.string()};
    }
    const auto expected = readPng(golden);
    if (!expected)
        return {false, "no golden " + golden.string() + " (run with ATLAS_UPDATE_GOLDEN=1 to make it)"};
    // The loop below uses one index for both buffers, so the sizes must agree first.
    if (expected->width != actual.width || expected->height != actual.height)
        return {false, "size differs from " + golden.string()};
    platform::Image diff = actual;
    double sum = 0.0;
    std::size_t off = 0;
    const std::size_t pixels = actual.rgba.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            const int d = std::abs(int(actual.rgba[i * 4 + c]) - int(expected->rgba[i * 4 + c]));
            sum += d;
            worst = std::max(worst, d);
        }
        // A pixel counts once however many channels are off; with a tolerance of 48, a difference
        // of 48 passes and 49 counts.
        if (worst > t.pixelTolerance) ++off;
        // Grey, brightened fourfold: a worst difference of 10 shows as 40, and 64 or more as full
        // white.
        for (std::size_t c = 0; c < 3; ++c)
            diff.rgba[i * 4 + c] = static_cast<uint8_t>(std::min(255, worst * 4));
        diff.rgba[i * 4 + 3] = 255;
    }
    writePng(outDir / (name + ".diff.png"), diff);
    const double mean = sum / static_cast<double>(pixels * 4);
    const double share = static_cast<double>(off) / static_cast<double>(pixels);
    std::ostringstream msg;
    msg << name << ": mean difference " << mean << " (max " << t.maxMean << "), pixels off " << share * 100.0
        << "% (max " << t.maxShareOff * 100.0 << "%); actual and diff in " << outDir.string();
    // Both limits must hold: the mean catches a slight shift of the whole picture, the share a
    // small area that is badly wrong.
    return {mean <= t.maxMean && share <= t.maxShareOff, msg.str()};
}

} // namespace atlas::test
