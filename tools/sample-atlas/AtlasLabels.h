#pragma once
// The label files that come with an atlas volume: the region names ("index name code" a line)
// and the colour table.
#include "platform/base/Result.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sample {

struct RegionLabel {
    std::uint32_t label = 0;
    std::string name; // as written: "Frontal_Sup_Orb_L"
};

// Refuses a missing or unreadable file, a malformed line, a repeated label or no labels at all.
platform::Result<std::vector<RegionLabel>> ReadRegionLabels(const std::string& path);

using ColourTable = std::array<std::array<float, 3>, 256>; // by label, 0..1

// 768 bytes: the 256 reds, then the 256 greens, then the 256 blues (not interleaved: read that
// way, each left and right region pair shares its colour).
platform::Result<ColourTable> ReadColourTable(const std::string& path);

} // namespace sample
