#pragma once
// A tiny vector painter for the GUI's icons: shapes are signed distance functions on a 24-unit
// design grid, drawn anti-aliased into an RGBA picture of any size.
#include "platform/gfx/Image.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace icons {

using Sdf = std::function<float(glm::vec2)>; // design units, negative inside

class IconCanvas {
  public:
    explicit IconCanvas(int size);

    // Where the shapes go and how thick lines are (design units).
    glm::vec4 color{1.0f};
    float stroke = 2.0f;
    // Draws a soft dark halo under each following shape (for light icons on any background).
    bool halo = false;

    void fill(const Sdf& shape);
    void line(glm::vec2 a, glm::vec2 b);
    void polyline(const std::vector<glm::vec2>& points, bool closed = false);
    void ring(glm::vec2 c, float r);
    void disc(glm::vec2 c, float r);
    void box(glm::vec2 c, glm::vec2 half, float radius);
    void boxOutline(glm::vec2 c, glm::vec2 half, float radius);
    void polygon(const std::vector<glm::vec2>& points);
    // Degrees, clockwise from the +x axis (y points down), from a0 to a1.
    void arc(glm::vec2 c, float r, float a0, float a1);

    // Every pixel opaque in the colour given for its place: (0, 0) top left, (1, 1) bottom right.
    void field(const std::function<glm::vec3(glm::vec2)>& colourAt);

    platform::Image image() const;

    static float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b);
    static float polygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v);

  private:
    void paint(const Sdf& shape, glm::vec4 c, float grow);

    int size_;
    std::vector<glm::vec4> pixels_; // premultiplied
};

} // namespace icons
