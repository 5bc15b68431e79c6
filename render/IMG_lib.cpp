#include "render/IMG_lib.h"

#include "platform/base/Log.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Texture.h"

#include <algorithm>
#include <cmath>

namespace KES::IMG_lib {

namespace {

// One destination pixel from the four source pixels around (fx, fy); the last column and row
// are their own neighbours, so nothing wraps around.
platform::Color Bilinear(const platform::Texture& tex, float fx, float fy) {
    const int srcW = tex.width(), srcH = tex.height();
    // A ratio's rounding may land on the far edge; stay inside the source.
    const int x0 = std::min(static_cast<int>(std::floor(fx)), srcW - 1);
    const int y0 = std::min(static_cast<int>(std::floor(fy)), srcH - 1);
    const int x1 = x0 + 1 < srcW ? x0 + 1 : x0;
    const int y1 = y0 + 1 < srcH ? y0 + 1 : y0;
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const platform::Color c00 = tex.getPixel(x0, y0), c10 = tex.getPixel(x1, y0);
    const platform::Color c01 = tex.getPixel(x0, y1), c11 = tex.getPixel(x1, y1);
    return (1.0f - ty) * ((1.0f - tx) * c00 + tx * c10) + ty * ((1.0f - tx) * c01 + tx * c11);
}

} // namespace

std::shared_ptr<platform::Texture> resizeTexture(const platform::Texture& tex, int width, int height,
                                                 int algo) {
    auto result = std::make_shared<platform::Texture>(width, height);
    if (algo != 1) {
        platform::Log::message("not implemented");
        return result;
    }
    if (result->width() == 0 || tex.width() == 0 || tex.height() == 0) return result;
    const float rx = static_cast<float>(tex.width()) / static_cast<float>(width);
    const float ry = static_cast<float>(tex.height()) / static_cast<float>(height);
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            result->setPixel(i, j, Bilinear(tex, rx * static_cast<float>(i), ry * static_cast<float>(j)));
    result->apply();
    return result;
}

} // namespace KES::IMG_lib
