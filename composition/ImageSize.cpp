/*
 * Finds the picture size either at the fixed place of the PNG header or by walking the JPEG
 * segments to the first frame header. PNG is tried first, and each reader gives up at the first
 * byte that does not fit its format. Sides are reported as declared, zero included, so judging
 * them is left to the caller.
 */
#include "composition/ImageSize.h"

#include <array>
#include <cstring>

namespace KES::TEXTURES_lib {
namespace {

// Does no bounds check; callers make sure the bytes exist. The two bytes 0x01 0x02 give 258.
uint32_t bigEndian(std::span<const uint8_t> b, std::size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

std::optional<ImageSize> pngSize(std::span<const uint8_t> b) {
    static constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes are the signature (8), the chunk length (4), its type (4), the width (4) and the
    // height (4).
    if (b.size() < 24 || std::memcmp(b.data(), kSignature.data(), kSignature.size()) != 0)
        return std::nullopt;
    if (std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    uint32_t w = bigEndian(b, 16, 4), h = bigEndian(b, 20, 4);
    // Larger values would turn negative in the int fields.
    if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
    return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

bool isFrameHeader(uint8_t marker) {
    // C4, C8 and CC lie in the same range but do not start a frame, so they carry no picture size.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageSize> jpegSize(std::span<const uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 1 < b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        uint8_t marker = b[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue; // no length
        // At the end of the image or the start of the scan data, no frame header has been seen and
        // the walk stops.
        if (marker == 0xD9 || marker == 0xDA || at + 2 > b.size()) return std::nullopt;
        uint32_t length = bigEndian(b, at, 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) return std::nullopt;
        if (isFrameHeader(marker)) {
            // Length (2), precision (1), height (2) and width (2) make the seven bytes needed; the
            // height comes before the width.
            if (at + 7 > b.size()) return std::nullopt;
            return ImageSize{static_cast<int>(bigEndian(b, at + 5, 2)),
                             static_cast<int>(bigEndian(b, at + 3, 2))};
        }
        at += length;
    }
    return std::nullopt;
}

} // namespace

std::optional<ImageSize> DeclaredImageSize(std::span<const uint8_t> bytes) {
    if (auto png = pngSize(bytes)) return png;
    return jpegSize(bytes);
}

} // namespace KES::TEXTURES_lib
