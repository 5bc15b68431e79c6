#pragma once
// PNG files to and from RGBA8 pictures.
#include "platform/base/Result.h"
#include "platform/gfx/Image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class PngCodec {
  public:
    static bool isPng(std::span<const uint8_t> bytes);
    // Fails with the decoder's reason for data that is not a readable PNG.
    static Result<Image> decode(std::span<const uint8_t> bytes);
    // Empty bytes for an empty or inconsistent picture.
    static std::vector<uint8_t> encode(const Image& image);
    // Files: nullopt / false for a missing, unreadable or unwritable file (folders are made).
    static std::optional<Image> readFile(const std::string& path);
    static bool writeFile(const std::string& path, const Image& image);
};

} // namespace platform
