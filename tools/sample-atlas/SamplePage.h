#pragma once
// The sample's page composition, "Bones of the foot": a heading, the card pictures of the other
// compositions as a picture sequence with two labelled points, and a table of the foot's bones
// by group; written with the page's own document writer.
#include "CardPoints.h"
#include "SampleComposition.h"

#include "platform/base/Result.h"

#include <vector>

namespace sample {

inline constexpr const char* kPageItemId = "1003";

// The page and its card (the built-in page picture); its pictures are the cards' of `shown`, the
// first the foot's, made as `footView` says; its points sit on the bones they name there. Fails
// when the foot has no bone of a point's name.
platform::Result<SampleComposition> PageComposition(const std::vector<SampleComposition>& shown,
                                                    const SampleSource& foot, const CardView& footView);

} // namespace sample
