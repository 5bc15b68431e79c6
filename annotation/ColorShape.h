#pragma once
// One colour-ball stroke on a structure: a ball from one point, a capsule chain from more. The
// structure's material-state record lists its shapes; painting comes with the annotation
// subsystem.
#include "annotation/LabelRecords.h"

#include <memory>
#include <vector>

namespace KES::LABELS_lib {

enum class ColorShapeType { ball = 0, capsule = 1 };

class ColorShape {
  public:
    ColorShapeType shape = ColorShapeType::ball;
    bool simetric = false;
    std::vector<std::shared_ptr<CloudPoint>> points;
    int afectedpixels_res = 0;
    int order = 0;
};

} // namespace KES::LABELS_lib
