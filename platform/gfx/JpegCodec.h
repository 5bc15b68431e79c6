#pragma once
// Baseline JPEG files to and from RGBA8 pictures (alpha is dropped on encoding, 255 on decoding).
#include "platform/base/Result.h"
#include "platform/gfx/Image.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class JpegCodec {
  public:
    static bool isJpeg(std::span<const uint8_t> bytes);
    // Fails with the decoder's reason for data that is not a readable JPEG.
    static Result<Image> decode(std::span<const uint8_t> bytes);
    // Quality is clamped to 1..100; empty bytes for an empty or inconsistent picture.
    static std::vector<uint8_t> encode(const Image& image, int quality);
};

} // namespace platform
