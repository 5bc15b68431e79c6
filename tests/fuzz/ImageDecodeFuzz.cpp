// PNG and JPEG decoding of arbitrary bytes.
#include "FuzzInput.h"

#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    const auto bytes = atlas::fuzz::bytesOf(data, size);
    // Only an image that decodes is encoded again, which runs the encoder on sizes and pixels that
    // came from the input.
    if (auto image = platform::PngCodec::decode(bytes)) platform::PngCodec::encode(image.value);
    [[maybe_unused]] const auto jpeg = platform::JpegCodec::decode(bytes);
    return 0;
}
