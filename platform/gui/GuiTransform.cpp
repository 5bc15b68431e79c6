/*
 * Holds 2D affine maps as six numbers: (a, b) is where the x axis goes, (c, d) the y axis, and
 * (tx, ty) the shift. Conversion from a 4x4 matrix keeps only these and drops z and perspective.
 */
#include "platform/gui/GuiTransform.h"

#include <cmath>
#include <numbers>

namespace platform {

GuiTransform GuiTransform::fromMatrix(const glm::mat4& m) {
    return {m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1]};
}

glm::mat4 GuiTransform::toMatrix() const {
    glm::mat4 m(1.0f);
    m[0][0] = a;
    m[0][1] = b;
    m[1][0] = c;
    m[1][1] = d;
    m[3][0] = tx;
    m[3][1] = ty;
    return m;
}

// Positive angles turn clockwise on the screen, as y runs downwards: 90 degrees takes (1, 0) to
// (0, 1).
GuiTransform GuiTransform::rotation(float degrees) {
    const double r = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const auto cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
    return {cs, sn, -sn, cs, 0.0f, 0.0f};
}

// f applies first, then this one: a shift by 10 after a scale by 2 takes x 3 to 16.
GuiTransform GuiTransform::after(const GuiTransform& f) const {
    return {a * f.a + c * f.b, b * f.a + d * f.b,        a * f.c + c * f.d,
            b * f.c + d * f.d, a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

bool GuiTransform::invertible() const {
    const float det = a * d - b * c;
    return std::isfinite(det) && std::fabs(det) > 1e-12f;
}

GuiTransform GuiTransform::inverse() const {
    // Without a usable determinant the division would give infinities or NaN, so a default
    // transform is returned.
    if (!invertible()) return {};
    const float det = a * d - b * c;
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// The root of the area scale, so uneven scaling gives the geometric mean: 2 by 8 yields 4.
float GuiTransform::scaleFactor() const {
    return std::sqrt(std::fabs(a * d - b * c));
}

float GuiTransform::rotationDegrees() const {
    return static_cast<float>(std::atan2(static_cast<double>(b), static_cast<double>(a)) * 180.0 /
                              std::numbers::pi);
}

std::array<glm::vec2, 4> GuiTransform::corners(const GuiRect& r) const {
    return {apply({r.x, r.y}), apply({r.xMax(), r.y}), apply({r.xMax(), r.yMax()}), apply({r.x, r.yMax()})};
}

// Starts from one corner and grows over all four, since rotation or mirroring can make any of them
// the extreme.
GuiRect GuiTransform::cornerBounds(const GuiRect& r) const {
    const auto p = corners(r);
    glm::vec2 lo = p[0], hi = p[0];
    for (const auto& q : p) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    return GuiRect::fromMinMax(lo, hi);
}

} // namespace platform
