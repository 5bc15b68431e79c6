/*
 * Keeps a picture in main memory as rows from bottom to top and converts it to and from Image,
 * whose rows run from top to bottom. Single pixel writes, setPixels and fill change memory alone;
 * apply must follow to raise the revision. Resizing and setImage raise it themselves. Loading
 * decodes the bytes first and changes the texture only once that has succeeded.
 */
#include "platform/gfx/Texture.h"

#include "platform/base/Log.h"
#include "platform/gfx/GpuTexture.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/PngCodec.h"

#include <cmath>
#include <cstring>

namespace platform {

Texture::Texture(int width, int height, bool mipmaps) : mipmaps_(mipmaps) {
    reinitialize(width, height);
}

Texture::~Texture() = default;

// If either side is zero or negative the texture becomes 0 by 0. Old pixels are dropped, not
// scaled.
void Texture::reinitialize(int width, int height) {
    const bool ok = width > 0 && height > 0;
    width_ = ok ? width : 0;
    height_ = ok ? height : 0;
    pixels_.assign(static_cast<std::size_t>(width_) * height_, Color32{});
    apply();
}

// `size` must be above zero. For size 4, index -1 clamps to 0; in the other modes -1 % 4 is -1 in
// C++, so adding the size gives 3.
int Texture::wrapIndex(int i, int size) const {
    if (wrapMode == WrapMode::Clamp) return std::clamp(i, 0, size - 1);
    const int m = i % size;
    return m < 0 ? m + size : m;
}

Color32 Texture::getPixel32(int x, int y) const {
    if (pixels_.empty()) return {};
    return pixels_[static_cast<std::size_t>(wrapIndex(y, height_)) * width_ + wrapIndex(x, width_)];
}

Color Texture::getPixel(int x, int y) const {
    return toColor(getPixel32(x, y));
}

void Texture::setPixel32(int x, int y, Color32 color) {
    // Writes outside the picture are dropped, unlike reads, which wrap or clamp.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

void Texture::setPixel(int x, int y, const Color& color) {
    setPixel32(x, y, toColor32(color));
}

Color Texture::getPixelBilinear(float u, float v) const {
    // Infinite or NaN coordinates must stop here, as casting them to int is undefined.
    if (pixels_.empty() || !std::isfinite(u) || !std::isfinite(v)) return Color(0.0f);
    // Texel centres lie at half steps, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5, an
    // even mix of columns 1 and 2. u = 0 gives -0.5, so column -1 takes part and the wrap mode
    // decides which texel that is.
    const float fx = u * static_cast<float>(width_) - 0.5f;
    const float fy = v * static_cast<float>(height_) - 0.5f;
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    const Color bottom = glm::mix(getPixel(x0, y0), getPixel(x0 + 1, y0), tx);
    const Color top = glm::mix(getPixel(x0, y0 + 1), getPixel(x0 + 1, y0 + 1), tx);
    return glm::mix(bottom, top, ty);
}

void Texture::setPixels(std::span<const Color32> pixels) {
    // The span must cover the whole texture; on a mismatch nothing is copied.
    if (pixels.size() != pixels_.size()) {
        Log::warning("Texture::setPixels: " + std::to_string(pixels.size()) + " pixels for a texture of " +
                     std::to_string(pixels_.size()));
        return;
    }
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
}

void Texture::fill(Color32 color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
}

void Texture::apply() {
    ++revision_;
}

Image Texture::toImage() const {
    Image image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(pixels_.size() * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    // Flips the rows: with height 3, row 0 goes to image row 2. Copying whole rows relies on
    // Color32 being four bytes in RGBA order.
    for (int y = 0; y < height_; ++y)
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * rowBytes,
                    pixels_.data() + static_cast<std::size_t>(y) * width_, rowBytes);
    return image;
}

void Texture::setImage(const Image& image) {
    // The size is computed in size_t, so large pictures do not overflow int. A rejected picture
    // leaves the texture as it was.
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::warning("Texture::setImage: inconsistent picture ignored");
        return;
    }
    reinitialize(image.width, image.height);
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(pixels_.data() + static_cast<std::size_t>(y) * width_,
                    image.rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * rowBytes, rowBytes);
    // reinitialize raised the revision while the pixels were still blank; this marks the copied
    // ones.
    apply();
}

bool Texture::loadImage(std::span<const uint8_t> bytes) {
    // Starts as a failure, so data of neither kind reaches the error branch with this message.
    Result<Image> image = Result<Image>::failure("neither PNG nor JPEG data");
    if (PngCodec::isPng(bytes))
        image = PngCodec::decode(bytes);
    else if (JpegCodec::isJpeg(bytes))
        image = JpegCodec::decode(bytes);
    if (!image || image.value.empty()) {
        Log::error("Texture::loadImage: " +
                   (image.error.empty() ? std::string("empty picture") : image.error));
        return false;
    }
    setImage(image.value);
    return true;
}

std::vector<uint8_t> Texture::encodeToPNG() const {
    return PngCodec::encode(toImage());
}

std::vector<uint8_t> Texture::encodeToJPG(int quality) const {
    return JpegCodec::encode(toImage(), quality);
}

} // namespace platform
