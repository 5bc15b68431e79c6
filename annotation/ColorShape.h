#pragma once
// One colour-ball stroke on a structure: a ball from one point, a capsule chain from more. The
// structure's material-state record lists its shapes in painting order; the painting keeps a
// texel cache per shape so that a repaint copies what did not change.
#include "annotation/LabelRecords.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace KES::LABELS_lib {

enum class ColorShapeType { ball = 0, capsule = 1 };

// One cached texel of a shape: its colour and the painting order of the shape that made it.
class affectedpixelFAST {
  public:
    affectedpixelFAST(const glm::vec4& c, int o) : color(c), order(o) {}
    void Set_order(int o) { order = o; }

    glm::vec4 color{0.0f};
    int order = 0;
};

class ColorShape {
  public:
    ColorShapeType shape = ColorShapeType::ball;
    bool simetric = false;
    std::vector<std::shared_ptr<CloudPoint>> points;
    // Resolution the cache was built for; -1 after an edit forces a rebuild.
    int afectedpixels_res = 0;
    // Texel index (x + y * resolution) to this shape's contribution, or empty.
    std::vector<std::optional<affectedpixelFAST>> afectedpixels_array;
    // Contributions written since the cache was emptied; 0 means not built.
    int afectedpixels_array_count = 0;
    // Set on the painting's temporary segments only: the user shape they come from, which
    // outlives them.
    ColorShape* reference_shape = nullptr;
    int order = 0;
};

} // namespace KES::LABELS_lib
