#pragma once
// The one writer of a label element: the label list document's form, and the composition's
// label section, which adds the symmetry flag and each cloud point's paint radius.
#include "annotation/LabelRecords.h"

#include <pugixml.hpp>

namespace KES::LABELS_lib {

enum class LabelElementForm { document, composition };

// Appends one "L" element for the label to `into` and returns it. The document form ends the
// cloud at the first missing, empty or transform-less point; the composition form only at the
// first missing or empty one. Never fails.
pugi::xml_node WriteLabelElement(pugi::xml_node into, ATLAS_Labels& label, LabelElementForm form);

} // namespace KES::LABELS_lib
