/*
 * Turns a screen capture into a square card picture. The decoded capture is scanned for bright
 * pixels, their bounds are centred in a square with a margin, and each card pixel is the mean of
 * the capture pixels under it. Whatever lies outside the bounds is painted in one ground colour,
 * including parts of the square that reach past the capture. Failures come back as text, to which
 * the record builder adds the path.
 */
#include "CapturedThumbnail.h"

#include "Thumbnail.h"

#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/PngCodec.h"
#include "platform/gfx/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace sample {
namespace {

struct Bounds {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1; // inclusive; empty while x1 < x0
    bool empty() const { return x1 < x0 || y1 < y0; }
    bool holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The brightest channel decides and alpha is ignored: (80, 10, 10) counts as drawn, (72, 72, 72)
// does not.
bool Drawn(platform::Color32 c) {
    return std::max({c.r, c.g, c.b}) > kDrawnAbove;
}

Bounds DrawnBounds(const platform::Texture& capture) {
    // The bounds start crossed, so the first drawn pixel sets all four sides and a capture with
    // none stays empty.
    Bounds b{capture.width(), capture.height(), -1, -1};
    for (int y = 0; y < capture.height(); ++y)
        for (int x = 0; x < capture.width(); ++x)
            if (Drawn(capture.getPixel32(x, y))) {
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

// The scene's clear colour: the pixel just above the drawn bounds, or black at the picture's edge.
platform::Color32 Ground(const platform::Texture& capture, const Bounds& b) {
    // Needs bounds that are not empty. The row tried lies outside them, so its pixel is one that
    // did not count as drawn. The row below is tried when the bounds touch the last row, and black
    // is left for a drawing as tall as the capture.
    const int x = (b.x0 + b.x1) / 2;
    if (b.y1 + 1 < capture.height()) return capture.getPixel32(x, b.y1 + 1);
    if (b.y0 > 0) return capture.getPixel32(x, b.y0 - 1);
    return {0, 0, 0, 255};
}

// The mean of the capture over [x0, x1) x [y0, y1) (at least one pixel), the ground outside `b`.
platform::Color32 BoxMean(const platform::Texture& capture, const Bounds& b, platform::Color32 ground,
                          float x0, float y0, float x1, float y1) {
    // Pixels covered in part count in full: 3.2 to 5.1 takes pixels 3, 4 and 5. The lower limit of
    // one pixel per axis keeps the divisor above zero.
    const int ix0 = static_cast<int>(std::floor(x0)), iy0 = static_cast<int>(std::floor(y0));
    const int ix1 = std::max(ix0 + 1, static_cast<int>(std::ceil(x1)));
    const int iy1 = std::max(iy0 + 1, static_cast<int>(std::ceil(y1)));
    std::array<long, 4> sum{};
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            // This test also keeps the read inside the capture, because the square may extend past
            // its edges.
            const platform::Color32 c = b.holds(x, y) ? capture.getPixel32(x, y) : ground;
            sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
        }
    const long n = static_cast<long>(ix1 - ix0) * (iy1 - iy0);
    // Adding half the count rounds to the nearest value: a sum of 7 over 4 pixels gives 9 / 4 = 2,
    // not 1.
    const auto mean = [n](long s) { return static_cast<std::uint8_t>((s + n / 2) / n); };
    return {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
}

} // namespace

platform::Result<std::shared_ptr<platform::Texture>> FitCapture(const platform::Texture& capture) {
    using R = platform::Result<std::shared_ptr<platform::Texture>>;
    const Bounds b = DrawnBounds(capture);
    if (b.empty()) return R::failure("nothing drawn in it");
    const platform::Color32 ground = Ground(capture, b);
    const float w = static_cast<float>(b.x1 - b.x0 + 1), h = static_cast<float>(b.y1 - b.y0 + 1);
    // The margin is a share of the card on each side. Were it 0.1, a drawing 80 pixels wide and 60
    // high would get a square of 80 / 0.8 = 100 pixels.
    const float square = std::max(w, h) / (1.0f - 2.0f * kThumbnailMargin);
    const float left = static_cast<float>(b.x0) + w * 0.5f - square * 0.5f;
    const float bottom = static_cast<float>(b.y0) + h * 0.5f - square * 0.5f;
    const int side = kThumbnailSide;
    // Capture pixels per card pixel: above 1 the picture is averaged down, below 1 neighbouring
    // card pixels repeat the same capture pixel.
    const float step = square / static_cast<float>(side);
    auto picture = std::make_shared<platform::Texture>(side, side);
    std::vector<platform::Color32> pixels(static_cast<std::size_t>(side * side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float sx = left + static_cast<float>(x) * step, sy = bottom + static_cast<float>(y) * step;
            pixels[static_cast<std::size_t>(y * side + x)] =
                BoxMean(capture, b, ground, sx, sy, sx + step, sy + step);
        }
    picture->setPixels(pixels);
    return R::success(std::move(picture));
}

platform::Result<ContentRecord> CapturedThumbnailRecord(const std::string& id, const std::string& path) {
    using R = platform::Result<ContentRecord>;
    std::ifstream in(path, std::ios::binary);
    if (!in) return R::failure(path + ": no such capture");
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // The content picks the decoder, not the file name. Bytes that are not a JPEG go to the PNG
    // decoder, so its error is the one reported for other files.
    auto image = platform::JpegCodec::isJpeg(bytes) ? platform::JpegCodec::decode(bytes)
                                                    : platform::PngCodec::decode(bytes);
    if (!image) return R::failure(path + ": " + image.error);
    platform::Texture capture(image.value.width, image.value.height);
    capture.setImage(image.value);
    auto picture = FitCapture(capture);
    if (!picture) return R::failure(path + ": " + picture.error);
    return R::success(PictureRecord(id, *picture.value));
}

} // namespace sample
