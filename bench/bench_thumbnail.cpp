// The thumbnail capture's finish on a 1024 x 1024 picture (filter, two halvings, JPEG at 45),
// next to libjpeg-turbo encoding the same picture at 45 in the same run.
#include "SameRun.h"
#include "browser/GUI_IMGCREATOR.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/Texture.h"

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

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

std::vector<uint8_t> TurboJpeg(const std::vector<platform::Color32>& px) {
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(handle, reinterpret_cast<const unsigned char*>(px.data()), kSide, 0, kSide, TJPF_RGBA, &out,
                &size, TJSAMP_420, kQuality, 0);
    std::vector<uint8_t> bytes(out, out + size);
    tjFree(out);
    tjDestroy(handle);
    return bytes;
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
    const auto encode = [&] { reference = TurboJpeg(pixels); };
    finish();
    encode();
    // Both must give pictures: ours the 256 square, the reference the whole picture.
    const auto a = platform::JpegCodec::decode(ours), b = platform::JpegCodec::decode(reference);
    if (!a || !b || a.value.width != 256 || a.value.height != 256 || b.value.width != kSide) {
        state.SkipWithError("the two paths do not give their pictures");
        return;
    }
    bench::compare(state, finish, encode);
    bench::Headlines::add("thumbnail finish / libjpeg-turbo 1024 at 45", state.counters["ratio"].value);
}
BENCHMARK(BM_ThumbnailFinish)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

} // namespace
