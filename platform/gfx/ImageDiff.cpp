/*
 * Walks two equally sized pictures once, gathering the largest and the summed channel difference
 * while painting the grey difference picture.
 */
#include "platform/gfx/ImageDiff.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

ImageDiff ImageDiff::compare(const Image& a, const Image& b) {
    ImageDiff d;
    d.sameSize = a.width == b.width && a.height == b.height && a.rgba.size() == b.rgba.size();
    if (!d.sameSize) {
        // Mismatched pictures report the worst values, so a tolerance below 255 rejects them; diff
        // stays empty.
        d.maxDifference = 255;
        d.meanDifference = 255;
        return d;
    }
    d.diff.width = a.width;
    d.diff.height = a.height;
    d.diff.rgba.resize(a.rgba.size());
    long long total = 0;
    for (std::size_t p = 0; p + 3 < a.rgba.size(); p += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            const int delta = std::abs(static_cast<int>(a.rgba[p + c]) - static_cast<int>(b.rgba[p + c]));
            worst = std::max(worst, delta);
            total += delta;
        }
        d.maxDifference = std::max(d.maxDifference, worst);
        // Channels 10, 20, 30, 255 against 12, 20, 25, 255 give grey 5 and add 7 to total.
        const auto grey = static_cast<uint8_t>(worst);
        d.diff.rgba[p] = d.diff.rgba[p + 1] = d.diff.rgba[p + 2] = grey;
        d.diff.rgba[p + 3] = 255;
    }
    d.meanDifference = a.rgba.empty() ? 0.0 : static_cast<double>(total) / static_cast<double>(a.rgba.size());
    return d;
}

} // namespace platform
