#include "render/IMG_lib.h"

#include "platform/base/Log.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace KES::IMG_lib {

namespace {

// One channel between the four source values around the sample, in bytes.
inline uint8_t Mix(float c00, float c10, float c01, float c11, float tx, float ty) {
    const float v = (1.0f - ty) * ((1.0f - tx) * c00 + tx * c10) + ty * ((1.0f - tx) * c01 + tx * c11);
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// Source column or row `i` with its neighbour and weight; the last one is its own neighbour, so
// nothing wraps around. A ratio's rounding may land on the far edge: stay inside.
struct Tap {
    int i0, i1;
    float t;
};
Tap TapAt(float f, int size) {
    const int i0 = std::min(static_cast<int>(std::floor(f)), size - 1);
    return {i0, i0 + 1 < size ? i0 + 1 : i0, f - static_cast<float>(i0)};
}

} // namespace

std::shared_ptr<platform::Texture> resizeTexture(const platform::Texture& tex, int width, int height,
                                                 int algo) {
    auto result = std::make_shared<platform::Texture>(width, height);
    if (algo != 1) {
        platform::Log::message("not implemented");
        return result;
    }
    const int srcW = tex.width(), srcH = tex.height();
    if (result->width() == 0 || srcW == 0 || srcH == 0) return result;
    const float rx = static_cast<float>(srcW) / static_cast<float>(width);
    const float ry = static_cast<float>(srcH) / static_cast<float>(height);
    std::vector<Tap> columns(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i)
        columns[static_cast<std::size_t>(i)] = TapAt(rx * static_cast<float>(i), srcW);
    const auto& src = tex.pixels();
    std::vector<platform::Color32> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int j = 0; j < height; ++j) {
        const Tap row = TapAt(ry * static_cast<float>(j), srcH);
        const platform::Color32* r0 = src.data() + static_cast<std::size_t>(row.i0) * srcW;
        const platform::Color32* r1 = src.data() + static_cast<std::size_t>(row.i1) * srcW;
        platform::Color32* dst = out.data() + static_cast<std::size_t>(j) * width;
        for (int i = 0; i < width; ++i) {
            const Tap& c = columns[static_cast<std::size_t>(i)];
            const auto a = r0[c.i0];
            if (c.t == 0.0f && row.t == 0.0f) { // on a source pixel: halvings land on every one
                dst[i] = a;
                continue;
            }
            const auto b = r0[c.i1], d = r1[c.i0], e = r1[c.i1];
            dst[i] = {Mix(a.r, b.r, d.r, e.r, c.t, row.t), Mix(a.g, b.g, d.g, e.g, c.t, row.t),
                      Mix(a.b, b.b, d.b, e.b, c.t, row.t), Mix(a.a, b.a, d.a, e.a, c.t, row.t)};
        }
    }
    result->setPixels(out);
    result->apply();
    return result;
}

} // namespace KES::IMG_lib
