// The two blur filters on textures' CPU pixels: the simple run blur and the window blur.
#include "annotation/BlurFilters.h"

#include "annotation/LABELS_Script.h"
#include "platform/gfx/Texture.h"

#include <algorithm>
#include <memory>
#include <utility>

// ResetPixel, AddPixel and CalcPixel share avgR, avgG, avgB and blurPixelCount, so BlurImage must
// finish one pixel's reset, adds and division before it starts the next.
void LABELS_Script::ResetPixel() {
    avgR = avgG = avgB = blurPixelCount = 0;
}

void LABELS_Script::AddPixel(const glm::vec4& pixel) {
    avgR += pixel.r;
    avgG += pixel.g;
    avgB += pixel.b;
    blurPixelCount += 1;
}

// Turns the sums into averages in place, so it may run once per reset. It needs at least one added
// pixel; BlurImage meets this by adding the centre first.
void LABELS_Script::CalcPixel() {
    avgR /= blurPixelCount;
    avgG /= blurPixelCount;
    avgB /= blurPixelCount;
}

std::shared_ptr<platform::Texture> LABELS_Script::FastBlur(std::shared_ptr<platform::Texture> image,
                                                           int radius, int iterations) {
    if (!image) return image;
    // The row pass runs first and the column pass reads its result. BlurImage writes to a new
    // texture, so the caller's image keeps its pixels, and with iterations below 1 the same handle
    // comes back.
    for (int i = 0; i < iterations; ++i)
        image = BlurImage(*BlurImage(*image, radius, true), radius, false);
    return image;
}

// One run per pixel: the centre and the neighbours up to `blurSize` on either side (not
// before the second pixel) that are darker in green; the average is written over the run ahead,
// so what stays in a pixel is the value computed for it.
std::shared_ptr<platform::Texture> LABELS_Script::BlurImage(const platform::Texture& image, int blurSize,
                                                            bool horizontal) {
    const int W = image.width(), H = image.height();
    auto out = std::make_shared<platform::Texture>(W, H);
    // Both directions share one loop: `line` picks the row or column and the other index runs
    // along it, with `at` swapping the arguments back for the vertical pass.
    const int lines = horizontal ? H : W, along = horizontal ? W : H;
    auto at = [&](int i, int line) { return horizontal ? image.getPixel(i, line) : image.getPixel(line, i); };
    for (int line = 0; line < lines; ++line)
        for (int x = 0; x < along; ++x) {
            ResetPixel();
            const glm::vec4 centre = at(x, line);
            AddPixel(centre);
            const float g = centre.g;
            // Starting at x does not count the centre twice, because its green is not greater than
            // itself. Only green decides, but the whole colour is added: with centre green 0.5 and
            // neighbours 0.2 and 0.8, only 0.2 joins and the green average is 0.35.
            for (int j = x; j < x + blurSize && j < along; ++j)
                if (const glm::vec4 p = at(j, line); g > p.g) AddPixel(p);
            if (blurSize > 0 && x > 0)
                for (int j = x; j >= std::max(x - blurSize + 1, 1); --j)
                    if (const glm::vec4 p = at(j, line); g > p.g) AddPixel(p);
            CalcPixel();
            const glm::vec4 avg{avgR, avgG, avgB, 1.0f};
            // With blurSize 3, x = 5 writes 5 to 7, then x = 6 overwrites 6 and 7, so pixel 5
            // keeps its own average. The run is cut at the end of the line.
            for (int j = x; j < std::min(x + blurSize, along); ++j) {
                if (horizontal)
                    out->setPixel(j, line, avg);
                else
                    out->setPixel(line, j, avg);
            }
        }
    out->apply();
    return out;
}

std::shared_ptr<platform::Texture> LABELS_Script::LinearBlur::Blur(std::shared_ptr<platform::Texture> image,
                                                                   int radius, int iterations) {
    if (!image) return image;
    _windowSize = 2 * radius + 1;
    _sourceWidth = image->width();
    _sourceHeight = image->height();
    for (int i = 0; i < iterations; ++i)
        image = OneDimensialBlur(OneDimensialBlur(image, radius, true), radius, false);
    return image;
}

std::shared_ptr<platform::Texture>
LABELS_Script::LinearBlur::OneDimensialBlur(std::shared_ptr<platform::Texture> image, int radius,
                                            bool horizontal) {
    if (!image) return image;
    // The pass reads from this member through the checked getters and writes to a separate
    // texture, so the window never picks up pixels already blurred. The member holds on to the
    // image after the return, until the next pass replaces it.
    _sourceImage = std::move(image);
    _sourceWidth = _sourceImage->width();
    _sourceHeight = _sourceImage->height();
    _windowSize = 2 * radius + 1;
    auto out = std::make_shared<platform::Texture>(_sourceWidth, _sourceHeight, false);
    out->filterMode = _sourceImage->filterMode;
    out->wrapMode = _sourceImage->wrapMode;
    const int lines = horizontal ? _sourceHeight : _sourceWidth,
              along = horizontal ? _sourceWidth : _sourceHeight;
    auto at = [&](int i, int line) {
        return horizontal ? GetPixelWithXCheck(i, line) : GetPixelWithYCheck(line, i);
    };
    // The Rec. 709 luma weights add up to 1, so a grey's luminance is its own value.
    auto luminance = [](const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    for (int line = 0; line < lines; ++line) {
        // Each line starts from zero, which also stops float rounding errors from carrying over
        // from line to line.
        ResetSum();
        for (int x = 0; x < along; ++x) {
            const glm::vec4 o = at(x, line);
            if (x == 0) {
                // The first pixel sums its whole window. Positions before the line clamp to pixel
                // 0, so with radius 2 that pixel is counted three times.
                for (int k = -radius; k <= radius; ++k)
                    AddPixel(at(k, line));
            } else {
                // Sliding by one costs one add and one subtract whatever the radius. With radius
                // 2, x = 1 adds pixel 3 and subtracts position -2, which clamps to pixel 0 just as
                // it did when it was added, so the sum stays exact at the ends.
                AddPixel(at(x + radius, line));
                SubstPixel(at(x - radius - 1, line));
            }
            const glm::vec4 a = CalcPixelFromSum();
            // A pixel darker than its window keeps the lower value of each channel: (0.1, 0.2,
            // 0.9) against an average of 0.5 grey gives (0.1, 0.2, 0.5). Otherwise the average is
            // taken, with alpha 1.
            const glm::vec4 result =
                luminance(o) < luminance(a)
                    ? glm::vec4(glm::min(glm::vec3(o), glm::vec3(a)), std::min(o.a, 1.0f))
                    : a;
            if (horizontal)
                out->setPixel(x, line, result);
            else
                out->setPixel(line, x, result);
        }
    }
    out->apply();
    return out;
}

void LABELS_Script::LinearBlur::ResetSum() {
    _rSum = _gSum = _bSum = 0;
}

void LABELS_Script::LinearBlur::AddPixel(const glm::vec4& pixel) {
    _rSum += pixel.r;
    _gSum += pixel.g;
    _bSum += pixel.b;
}

void LABELS_Script::LinearBlur::SubstPixel(const glm::vec4& pixel) {
    _rSum -= pixel.r;
    _gSum -= pixel.g;
    _bSum -= pixel.b;
}

// Divides by the full window size, so exactly that many pixels must be in the sums; the clamped
// reads ensure this at the ends of a line.
glm::vec4 LABELS_Script::LinearBlur::CalcPixelFromSum() const {
    const float n = static_cast<float>(_windowSize);
    return {_rSum / n, _gSum / n, _bSum / n, 1.0f};
}

// Only x is clamped, since the horizontal pass leaves the line only in x. The inner max keeps the
// upper bound at 0 or more, as std::clamp needs, when the width is 0.
glm::vec4 LABELS_Script::LinearBlur::GetPixelWithXCheck(int x, int y) const {
    if (!_sourceImage) return glm::vec4(0.0f);
    return _sourceImage->getPixel(std::clamp(x, 0, std::max(0, _sourceWidth - 1)), y);
}

// The vertical counterpart: y is clamped and x must already be in range.
glm::vec4 LABELS_Script::LinearBlur::GetPixelWithYCheck(int x, int y) const {
    if (!_sourceImage) return glm::vec4(0.0f);
    return _sourceImage->getPixel(x, std::clamp(y, 0, std::max(0, _sourceHeight - 1)));
}
