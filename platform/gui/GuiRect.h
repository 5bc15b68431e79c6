#pragma once
// A rectangle of the GUI: x to the right, y downwards, origin at the top left.
#include <glm/glm.hpp>

#include <algorithm>

namespace platform {

struct GuiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 position() const { return {x, y}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool empty() const { return !(width > 0.0f) || !(height > 0.0f); }
    // Left and top edges inside, right and bottom edges outside.
    bool contains(glm::vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    GuiRect moved(glm::vec2 by) const { return {x + by.x, y + by.y, width, height}; }
    bool overlaps(const GuiRect& o) const {
        return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
    }
    bool operator==(const GuiRect&) const = default;

    static GuiRect fromMinMax(glm::vec2 min, glm::vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    // An empty rectangle (zero size) when they do not overlap.
    static GuiRect intersection(const GuiRect& a, const GuiRect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

} // namespace platform
