#pragma once
// The sample's page composition, "Bones of the foot": a heading, the card pictures of the other
// compositions as a picture sequence with two labelled points, and a table of the foot's bones
// by group; written with the page's own document writer.
#include "SampleComposition.h"

#include <vector>

namespace sample {

inline constexpr const char* kPageItemId = "1003";

// The page and its card (the built-in page picture); its pictures are the cards' of `shown`.
SampleComposition PageComposition(const std::vector<SampleComposition>& shown);

} // namespace sample
