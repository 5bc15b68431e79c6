#pragma once
// The pixel size a PNG or JPEG file declares in its header, read without decoding, so that a
// record can refuse a huge picture before any memory is spent on it.
#include <cstdint>
#include <optional>
#include <span>

namespace KES::TEXTURES_lib {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// None when the bytes are neither a PNG nor a JPEG or their header ends early.
std::optional<ImageSize> DeclaredImageSize(std::span<const uint8_t> bytes);

} // namespace KES::TEXTURES_lib
