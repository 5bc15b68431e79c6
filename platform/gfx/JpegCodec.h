#pragma once
// Baseline JPEG files to and from RGBA8 pictures (alpha is dropped on encoding, 255 on decoding).
#include "platform/gfx/Image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class JpegCodec {
  public:
    static bool isJpeg(std::span<const uint8_t> bytes);
    // nullopt (and `error` set) for data that is not a readable JPEG.
    static std::optional<Image> decode(std::span<const uint8_t> bytes, std::string* error = nullptr);
    // Quality is clamped to 1..100; empty bytes for an empty or inconsistent picture.
    static std::vector<uint8_t> encode(const Image& image, int quality);
};

} // namespace platform
