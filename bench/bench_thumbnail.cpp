// The thumbnail capture's finish on a 1024 x 1024 picture (filter, two halvings, JPEG at 45),
// next to the same finish written plainly in the same run: the sweep in place over the bytes,
// each halving taking every second pixel of every second row, and libjpeg-turbo encoding the
// 256 square at 45. Both must give the same JPEG bytes before any figure counts.
#include "SameRun.h"
#include "browser/GUI_IMGCREATOR.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/Texture.h"

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kSide = 1024;
constexpr int kQuality = 45;
constexpr int kRounds = 15;

// A picture with smooth areas and noise, as a scene capture has.
std::vector<platform::Color32> Scene() {
    std::mt19937 rng(11);
    std::vector<platform::Color32> px(static_cast<std::size_t>(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const auto n = static_cast<uint8_t>(rng() % 24);
            px[static_cast<std::size_t>(y) * kSide + x] = {static_cast<uint8_t>(x / 4 + n),
                                                           static_cast<uint8_t>(y / 4),
                                                           static_cast<uint8_t>((x + y) / 8 + n), 255};
        }
    return px;
}

// The sweep: every colour byte that stands out from its four neighbours (squared differences
// above the threshold, in bytes) takes their rounded mean, in reading order.
void Sweep(std::vector<platform::Color32>& px, int side, float threshold) {
    const int limit = static_cast<int>(std::floor(static_cast<double>(threshold) * 255.0 * 255.0));
    auto* b = reinterpret_cast<uint8_t*>(px.data());
    const long row = 4L * side, count = static_cast<long>(px.size());
    for (long j = side; j <= count - side - 1; ++j)
        for (int c = 0; c < 3; ++c) {
            const long k = 4 * j + c;
            const int v = b[k], l = b[k - 4], r = b[k + 4], u = b[k - row], d = b[k + row];
            const int dl = v - l, dr = v - r, du = v - u, dd = v - d;
            if (dl * dl + dr * dr + du * du + dd * dd > limit)
                b[k] = static_cast<uint8_t>((l + r + u + d + 2) / 4);
        }
}

std::vector<platform::Color32> Halve(const std::vector<platform::Color32>& px, int side) {
    const int half = side / 2;
    std::vector<platform::Color32> out(static_cast<std::size_t>(half) * half);
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x)
            out[static_cast<std::size_t>(y) * half + x] = px[static_cast<std::size_t>(2 * y) * side + 2 * x];
    return out;
}

// Rows are kept from the bottom, as the texture keeps them.
std::vector<uint8_t> TurboJpeg(const std::vector<platform::Color32>& px, int side) {
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(handle, reinterpret_cast<const unsigned char*>(px.data()), side, 0, side, TJPF_RGBA, &out,
                &size, TJSAMP_420, kQuality, TJFLAG_ACCURATEDCT | TJFLAG_BOTTOMUP);
    std::vector<uint8_t> bytes(out, out + size);
    tjFree(out);
    tjDestroy(handle);
    return bytes;
}

std::vector<uint8_t> PlainFinish(std::vector<platform::Color32>& px, float threshold) {
    Sweep(px, kSide, threshold);
    auto half = Halve(px, kSide);
    const auto quarter = Halve(half, kSide / 2);
    return TurboJpeg(quarter, kSide / 4);
}

void BM_ThumbnailFinish(benchmark::State& state) {
    const auto pixels = Scene();
    GUI_IMGCREATOR gallery;
    std::vector<uint8_t> ours, reference;
    // The captured pictures are made beforehand: only the finish is timed.
    std::vector<std::shared_ptr<platform::Texture>> captures;
    for (int i = 0; i < kRounds + 2; ++i) {
        captures.push_back(std::make_shared<platform::Texture>(kSide, kSide));
        captures.back()->setPixels(pixels);
    }
    std::size_t next = 0;
    const auto finish = [&] {
        gallery.NuevaIMG = captures[next++ % captures.size()];
        ours = gallery.FinishCapture(kQuality);
    };
    // The reference's pictures are copied beforehand too: its sweep works in place.
    std::vector<std::vector<platform::Color32>> plain(captures.size(), pixels);
    std::size_t nextPlain = 0;
    const auto encode = [&] {
        reference = PlainFinish(plain[nextPlain++ % plain.size()], gallery.MejorarIMG_threshold);
    };
    finish();
    encode();
    const auto a = platform::JpegCodec::decode(ours);
    if (!gallery.MejorarIMG || !a || a.value.width != 256 || a.value.height != 256 || ours != reference) {
        state.SkipWithError("the two paths do not give the same thumbnail");
        return;
    }
    bench::compare(state, finish, encode);
    bench::Headlines::add("thumbnail finish / plain sweep, halvings and libjpeg-turbo 1024 at 45",
                          state.counters["ratio"].value);
}
BENCHMARK(BM_ThumbnailFinish)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

} // namespace
