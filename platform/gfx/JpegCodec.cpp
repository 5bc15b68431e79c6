/*
 * Converts between JPEG bytes and RGBA8 pictures through TurboJPEG. Decoding reads the header,
 * checks the size it names, and only then allocates and decompresses. Encoding checks the picture,
 * compresses into a buffer owned by the library and copies that out. Each call makes its own
 * handle, so calls share no state.
 */
#include "platform/gfx/JpegCodec.h"

#include <turbojpeg.h>

#include <algorithm>
#include <memory>

namespace platform {
namespace {

// A decoder may fail without a message; an empty reason would read as success.
std::string reasonOr(const char* reason, const char* fallback) {
    return reason && *reason ? reason : fallback;
}

// Destroys the handle on every way out, so the early returns need no cleanup of their own.
struct TjHandle {
    explicit TjHandle(tjhandle h) : handle(h) {}
    ~TjHandle() {
        if (handle) tjDestroy(handle);
    }
    tjhandle handle;
};
} // namespace

bool JpegCodec::isJpeg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

Result<Image> JpegCodec::decode(std::span<const uint8_t> bytes) {
    TjHandle tj(tjInitDecompress());
    if (!tj.handle || bytes.empty()) {
        return Result<Image>::failure("no decoder or no data");
    }
    int w = 0, h = 0, subsampling = 0, colorspace = 0;
    auto* data = const_cast<unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned long>(bytes.size());
    if (tjDecompressHeader3(tj.handle, data, size, &w, &h, &subsampling, &colorspace) != 0) {
        return Result<Image>::failure(reasonOr(tjGetErrorStr2(tj.handle), "unreadable JPEG data"));
    }
    // Must come before the resize: 16384 x 16384 passes the side limit but is 2^28 pixels, and
    // would take 1 GiB.
    if (const std::string refusal = imageSizeRefusal(w, h); !refusal.empty()) {
        return Result<Image>::failure(refusal);
    }
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    if (tjDecompress2(tj.handle, data, size, image.rgba.data(), w, 0, h, TJPF_RGBA, TJFLAG_ACCURATEDCT) !=
        0) {
        return Result<Image>::failure(reasonOr(tjGetErrorStr2(tj.handle), "unreadable JPEG data"));
    }
    return Result<Image>::success(std::move(image));
}

std::vector<uint8_t> JpegCodec::encode(const Image& image, int quality) {
    // The compressor is given no buffer length, so a vector shorter than width * height * 4 would
    // be read past its end.
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return {};
    TjHandle tj(tjInitCompress());
    if (!tj.handle) return {};
    // Null makes TurboJPEG allocate the output itself, which is why it goes back through tjFree.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int q = std::clamp(quality, 1, 100);
    if (tjCompress2(tj.handle, image.rgba.data(), image.width, 0, image.height, TJPF_RGBA, &out, &size,
                    TJSAMP_420, q, TJFLAG_ACCURATEDCT) != 0) {
        if (out) tjFree(out);
        return {};
    }
    std::vector<uint8_t> bytes(out, out + size);
    tjFree(out);
    return bytes;
}

} // namespace platform
