/*
 * Converts between PNG bytes and RGBA8 pictures in memory with libpng's simplified API, and wraps
 * that for files. Decoding runs in two steps, header then pixels, with the size check in between.
 * readFile() and writeFile() go through decode() and encode(), so the same checks apply to them.
 */
#include "platform/gfx/PngCodec.h"

#include "platform/base/Log.h"
#include "platform/base/RegularFile.h"

#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

// A decoder may fail without a message; an empty reason would read as success.
std::string reasonOr(const char* reason, const char* fallback) {
    return reason && *reason ? reason : fallback;
}

} // namespace

bool PngCodec::isPng(std::span<const uint8_t> bytes) {
    static const uint8_t magic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), magic, 8) == 0;
}

Result<Image> PngCodec::decode(std::span<const uint8_t> bytes) {
    png_image png;
    // libpng expects a zeroed struct with the version filled in before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        return Result<Image>::failure(reasonOr(png.message, "unreadable PNG data"));
    }
    if (const std::string refusal = imageSizeRefusal(png.width, png.height); !refusal.empty()) {
        // The header step has already allocated read state, which leaving here would otherwise
        // leak.
        png_image_free(&png);
        return Result<Image>::failure(refusal);
    }
    // Set after the header step, which fills in the file's own format. The second step then
    // converts grey, palette or 16-bit pictures to RGBA8, and PNG_IMAGE_SIZE counts 4 bytes a
    // pixel.
    png.format = PNG_FORMAT_RGBA;
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        // The message is an array inside the struct, so it can still be read after the free.
        return Result<Image>::failure(reasonOr(png.message, "unreadable PNG data"));
    }
    return Result<Image>::success(std::move(image));
}

std::vector<uint8_t> PngCodec::encode(const Image& image) {
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return {};
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This pass only measures the encoded size; the one below writes into a buffer of that size.
    if (!png_image_write_get_memory_size(png, size, 0, image.rgba.data(), 0, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.rgba.data(), 0, nullptr)) return {};
    // The write sets size to the bytes really produced.
    out.resize(size);
    return out;
}

std::optional<Image> PngCodec::readFile(const std::string& path) {
    // 64 << 20 is 67,108,864 bytes, a limit on the file itself, apart from the limit on its
    // pixels.
    constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
    const auto bytes = readRegularFile(path, kMaxFileBytes);
    if (!bytes) {
        Log::error("PNG: cannot read " + path + ": " + bytes.error);
        return std::nullopt;
    }
    auto image = decode(bytes.value);
    if (!image) return std::nullopt;
    return std::move(image.value);
}

bool PngCodec::writeFile(const std::string& path, const Image& image) {
    const std::vector<uint8_t> png = encode(image);
    // Encoding comes before the file is opened, so a refused picture does not truncate an existing
    // file.
    if (png.empty()) return false;
    const std::filesystem::path file(path);
    std::error_code ec;
    // With ec a failure does not throw; if the folder is still missing, the stream fails to open
    // and the result is false.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

} // namespace platform
