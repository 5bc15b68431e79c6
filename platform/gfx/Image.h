#pragma once
// A decoded picture: RGBA8, rows from the top, as the image files store them.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
};

// The largest picture a decoder will make: a file's header names its size before any pixel is
// read, so a few bytes could otherwise ask for gigabytes. An 8K frame fits.
inline constexpr std::int64_t kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 25;

// "" when a picture of that size may be decoded; otherwise why not. Never fails.
inline std::string imageSizeRefusal(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) return "no pixels";
    if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels)
        return "too large: " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    return "";
}

} // namespace platform
