/*
 * Draws icons in software by evaluating a signed distance function, negative inside the shape, at
 * the centre of each pixel. Shapes are given on a 24-unit square whatever the pixel size; each
 * shape method wraps its geometry in such a function and passes it to fill, which paints it over
 * what is already there. Colour, stroke and halo are read at the time of the call, so they must be
 * set before drawing. Pixels are kept with premultiplied alpha until image converts them to
 * straight 8-bit colour.
 */
#include "IconCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace icons {
namespace {

constexpr float kGrid = 24.0f;

} // namespace

IconCanvas::IconCanvas(int size)
    : size_(size), pixels_(static_cast<std::size_t>(size * size), glm::vec4(0.0f)) {}

void IconCanvas::paint(const Sdf& shape, glm::vec4 c, float grow) {
    const float unitsPerPixel = kGrid / static_cast<float>(size_);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            // With 48 pixels a pixel is 0.5 units wide, so the first one is sampled at 0.25.
            const glm::vec2 p{(static_cast<float>(x) + 0.5f) * unitsPerPixel,
                              (static_cast<float>(y) + 0.5f) * unitsPerPixel};
            const float d = (shape(p) - grow) / unitsPerPixel; // in pixels
            // Coverage falls from 1 to 0 across one pixel centred on the edge: d = -0.5 is full, 0
            // is half, 0.5 is none. As d is in pixels, edges are equally soft at every size.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * c.a;
            if (cover <= 0.0f) continue;
            glm::vec4& dst = pixels_[static_cast<std::size_t>(y * size_ + x)];
            const glm::vec4 src{glm::vec3(c) * cover, cover};
            dst = src + dst * (1.0f - cover);
        }
}

void IconCanvas::fill(const Sdf& shape) {
    // Painted first so that the shape covers its middle and only the rim, 0.9 units wide, shows.
    if (halo) paint(shape, {0.05f, 0.07f, 0.09f, 0.35f}, 0.9f);
    paint(shape, color, 0.0f);
}

float IconCanvas::segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping to the end points gives strokes round caps. When a equals b, t is 0, which avoids
    // dividing by zero and draws a dot.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float IconCanvas::polygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = 1e9f;
    bool inside = false;
    // j trails i and starts at the last vertex, so the closing edge is included. An empty list
    // skips the loop and returns the large distance, which paints nothing.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, segmentDistance(p, v[j], v[i]));
        // Each edge crossed to the right of p flips `inside`. The uneven comparison counts a
        // shared vertex once and leaves out horizontal edges, whose equal y values would make the
        // divisor zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

void IconCanvas::line(glm::vec2 a, glm::vec2 b) {
    const float h = stroke * 0.5f;
    fill([=](glm::vec2 p) { return segmentDistance(p, a, b) - h; });
}

void IconCanvas::polyline(const std::vector<glm::vec2>& pts, bool closed) {
    const float h = stroke * 0.5f;
    fill([=](glm::vec2 p) {
        float d = 1e9f;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i)
            d = std::min(d, segmentDistance(p, pts[i], pts[i + 1]));
        if (closed && pts.size() > 2) d = std::min(d, segmentDistance(p, pts.back(), pts.front()));
        return d - h;
    });
}

void IconCanvas::ring(glm::vec2 c, float r) {
    const float h = stroke * 0.5f;
    fill([=](glm::vec2 p) { return std::fabs(glm::length(p - c) - r) - h; });
}

void IconCanvas::disc(glm::vec2 c, float r) {
    fill([=](glm::vec2 p) { return glm::length(p - c) - r; });
}

namespace {
float roundedBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius) {
    // `half` includes the rounding. With half (4, 3), radius 1 and p 6 to the right of c, q is (3,
    // -2) and the result 3 + 0 - 1 = 2.
    const glm::vec2 q = glm::abs(p - c) - half + radius;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
} // namespace

void IconCanvas::box(glm::vec2 c, glm::vec2 half, float radius) {
    fill([=](glm::vec2 p) { return roundedBox(p, c, half, radius); });
}

void IconCanvas::boxOutline(glm::vec2 c, glm::vec2 half, float radius) {
    const float h = stroke * 0.5f;
    fill([=](glm::vec2 p) { return std::fabs(roundedBox(p, c, half, radius)) - h; });
}

void IconCanvas::polygon(const std::vector<glm::vec2>& pts) {
    fill([=](glm::vec2 p) { return polygonDistance(p, pts); });
}

void IconCanvas::arc(glm::vec2 c, float r, float a0, float a1) {
    const float h = stroke * 0.5f;
    const float k = std::numbers::pi_v<float> / 180.0f;
    const glm::vec2 e0 = c + r * glm::vec2(std::cos(a0 * k), std::sin(a0 * k));
    const glm::vec2 e1 = c + r * glm::vec2(std::cos(a1 * k), std::sin(a1 * k));
    fill([=](glm::vec2 p) {
        float ang = std::atan2(p.y - c.y, p.x - c.x) / k;
        // Angles are in degrees with a0 <= a1. atan2 gives -180 to 180 and the loop only adds
        // turns, so a0 must not be below -180. For an arc from 300 to 400, a point at 20 becomes
        // 380 and lies within it; points outside measure to the nearer end, which rounds the caps.
        while (ang < a0)
            ang += 360.0f;
        if (ang <= a1) return std::fabs(glm::length(p - c) - r) - h;
        return std::min(glm::length(p - e0), glm::length(p - e1)) - h;
    });
}

// Unlike the shapes, this takes coordinates from 0 to 1 and replaces each pixel with an opaque
// one, so it has to come before the shapes.
void IconCanvas::field(const std::function<glm::vec3(glm::vec2)>& colourAt) {
    const float n = static_cast<float>(size_);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x)
            pixels_[static_cast<std::size_t>(y * size_ + x)] = glm::vec4(
                colourAt({(static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n}), 1.0f);
}

platform::Image IconCanvas::image() const {
    platform::Image img;
    img.width = img.height = size_;
    img.rgba.resize(static_cast<std::size_t>(size_ * size_ * 4));
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const glm::vec4 p = pixels_[i];
        // Undoes the premultiplication; a fully transparent pixel becomes black instead of
        // dividing by zero. Adding 0.5 below rounds to the nearest byte.
        const glm::vec3 straight = p.a > 0.0f ? glm::vec3(p) / p.a : glm::vec3(0.0f);
        for (int ch = 0; ch < 3; ++ch)
            img.rgba[i * 4 + static_cast<std::size_t>(ch)] =
                static_cast<uint8_t>(std::clamp(straight[ch], 0.0f, 1.0f) * 255.0f + 0.5f);
        img.rgba[i * 4 + 3] = static_cast<uint8_t>(std::clamp(p.a, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    return img;
}

} // namespace icons
