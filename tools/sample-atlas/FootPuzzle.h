#pragma once
// The foot's puzzle: the page "lpa=foot" with three pieces (the tarsals, the metatarsals and the
// phalanges), each a composition listing its bones, its camera target at their centre and bound
// points on them; a tap on a piece's card marks it.
#include "ContentRecords.h"
#include "SampleComposition.h"

#include "platform/base/Result.h"

#include <string>
#include <utility>
#include <vector>

namespace sample {

struct PuzzlePage {
    std::vector<ContentRecord> records;       // the pieces' compositions and card pictures
    std::pair<std::string, std::string> page; // browse URL -> framework document
};

// Fails when a group has no bone (the source's names changed).
platform::Result<PuzzlePage> FootPuzzle(const SampleSource& foot, const CompositionStyle& footStyle);

} // namespace sample
