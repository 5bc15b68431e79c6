// Texture resampling as the authoring export and the gallery use it: 2048 -> 512 and 512 -> 2048,
// next to a plain bilinear loop over the raw RGBA bytes in the same run; "ratio" is ours over it.
#include "SameRun.h"
#include "platform/gfx/Texture.h"
#include "render/IMG_lib.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

// Checks two image resizers against each other, then times them on the same generated picture.
// Noise makes an opaque picture from a fixed seed, Bytes flattens it once to RGBA, and Compare
// feeds the texture to resizeTexture and the flat copy to RawBilinear. The timing starts only when
// the two outputs agree, and the ratio it leaves in the counters becomes the headline.
std::shared_ptr<platform::Texture> Noise(int side) {
    auto t = std::make_shared<platform::Texture>(side, side);
    std::mt19937 rng(11);
    std::vector<platform::Color32> px(static_cast<std::size_t>(side) * side);
    for (auto& p : px) {
        const auto v = rng();
        p = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16), 255};
    }
    t->setPixels(px);
    return t;
}

// The reference: the same sampling straight over the bytes, row by row from the bottom.
std::vector<uint8_t> RawBilinear(const std::vector<uint8_t>& src, int srcW, int srcH, int width, int height) {
    std::vector<uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    // Source pixels per output pixel: 2048 to 512 gives 4, so positions land on whole pixels and
    // both blend weights are 0; 512 to 2048 gives 0.25, so output column 5 reads position 1.25, a
    // quarter of the way from pixel 1 to pixel 2.
    const float rx = static_cast<float>(srcW) / static_cast<float>(width);
    const float ry = static_cast<float>(srcH) / static_cast<float>(height);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const float fx = rx * static_cast<float>(i), fy = ry * static_cast<float>(j);
            const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
            // The last column and row have no next neighbour, so they reuse themselves: at 512 to
            // 2048, column 2047 maps to 511.75 and blends pixel 511 with itself instead of reading
            // past the row.
            const int x1 = x0 + 1 < srcW ? x0 + 1 : x0, y1 = y0 + 1 < srcH ? y0 + 1 : y0;
            const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
            const uint8_t* c00 = &src[(static_cast<std::size_t>(y0) * srcW + x0) * 4];
            const uint8_t* c10 = &src[(static_cast<std::size_t>(y0) * srcW + x1) * 4];
            const uint8_t* c01 = &src[(static_cast<std::size_t>(y1) * srcW + x0) * 4];
            const uint8_t* c11 = &src[(static_cast<std::size_t>(y1) * srcW + x1) * 4];
            uint8_t* d = &out[(static_cast<std::size_t>(j) * width + i) * 4];
            for (int k = 0; k < 4; ++k) {
                const float v =
                    (1 - ty) * ((1 - tx) * c00[k] + tx * c10[k]) + ty * ((1 - tx) * c01[k] + tx * c11[k]);
                // The four weights add up to 1, so the rounded value stays within 0 to 255 and
                // fits the byte.
                d[k] = static_cast<uint8_t>(std::lround(v));
            }
        }
    return out;
}

std::vector<uint8_t> Bytes(const platform::Texture& t) {
    std::vector<uint8_t> b;
    b.reserve(t.pixels().size() * 4);
    for (const auto& p : t.pixels())
        b.insert(b.end(), {p.r, p.g, p.b, p.a});
    return b;
}

void Compare(benchmark::State& state, int from, int to, const char* label) {
    const auto source = Noise(from);
    const auto raw = Bytes(*source);
    // Both must give the same picture (within a rounding step) before any figure counts.
    const auto ours = Bytes(*KES::IMG_lib::resizeTexture(*source, to, to, 1));
    const auto reference = RawBilinear(raw, from, from, to, to);
    for (std::size_t i = 0; i < ours.size(); ++i)
        if (std::abs(int(ours[i]) - int(reference[i])) > 1) {
            state.SkipWithError("the outputs differ");
            return;
        }
    // The reference allocates its result inside the timed call, but flattening the source is not
    // timed, since raw was filled beforehand.
    bench::compare(
        state, [&] { benchmark::DoNotOptimize(KES::IMG_lib::resizeTexture(*source, to, to, 1)); },
        [&] { benchmark::DoNotOptimize(RawBilinear(raw, from, from, to, to)); });
    bench::Headlines::add(label, state.counters["ratio"]);
}

void BM_Resize2048To512(benchmark::State& state) {
    Compare(state, 2048, 512, "resize 2048 -> 512");
}
BENCHMARK(BM_Resize2048To512)->Iterations(15);

void BM_Resize512To2048(benchmark::State& state) {
    Compare(state, 512, 2048, "resize 512 -> 2048");
}
BENCHMARK(BM_Resize512To2048)->Iterations(5);

} // namespace
