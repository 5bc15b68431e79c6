#pragma once
// A decoded picture: RGBA8, rows from the top, as the image files store them.
#include <cstdint>
#include <vector>

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
};

} // namespace platform
