#pragma once
// One colour-ball stroke painted on a structure; its painting comes with the annotation tools.
#include "annotation/LabelRecords.h"

#include <vector>

namespace KES::LABELS_lib {

struct ColorShape {
    bool simetric = false; // mirrored to the other body side
    std::vector<CloudPoint> points;
};

} // namespace KES::LABELS_lib
