#pragma once
// The GUI matrix as a 2D affine map from GUI coordinates to screen pixels (origin top left):
// screen = (a x + c y + tx, b x + d y + ty). The 4 x 4 form is the one callers get and set.
#include "platform/gui/GuiRect.h"

#include <glm/glm.hpp>

#include <array>
#include <cmath>

namespace platform {

struct GuiTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    bool operator==(const GuiTransform&) const = default;

    static GuiTransform fromMatrix(const glm::mat4& m);
    glm::mat4 toMatrix() const;
    static GuiTransform translation(glm::vec2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static GuiTransform scaling(glm::vec2 s) { return {s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f}; }
    // Positive degrees turn clockwise on the screen (y points down).
    static GuiTransform rotation(float degrees);

    glm::vec2 apply(glm::vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after `first`: p -> this(first(p)).
    GuiTransform after(const GuiTransform& first) const;
    // The identity for a map that cannot be inverted (zero scale).
    GuiTransform inverse() const;
    bool invertible() const;
    bool axisAligned() const { return b == 0.0f && c == 0.0f; }
    bool identity() const {
        return a == 1.0f && b == 0.0f && c == 0.0f && d == 1.0f && tx == 0.0f && ty == 0.0f;
    }
    // How many screen pixels one GUI unit covers (geometric mean of the two axes).
    float scaleFactor() const;
    // Degrees of the x axis's turn.
    float rotationDegrees() const;

    std::array<glm::vec2, 4> corners(const GuiRect& r) const;
    // The axis-aligned bounds of the mapped rectangle.
    GuiRect bounds(const GuiRect& r) const {
        if (axisAligned()) {
            // Two opposite corners bound the others: the same values as the four.
            const glm::vec2 p = apply({r.x, r.y}), q = apply({r.xMax(), r.yMax()});
            if (std::isfinite(p.x + p.y + q.x + q.y))
                return GuiRect::fromMinMax(glm::min(p, q), glm::max(p, q));
        }
        return cornerBounds(r);
    }

  private:
    GuiRect cornerBounds(const GuiRect& r) const;
};

} // namespace platform
