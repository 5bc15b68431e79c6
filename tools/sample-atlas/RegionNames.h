#pragma once
// Readable names for the atlas's region codes: "Hippocampus_L" -> "Left hippocampus",
// "Frontal_Sup_Orb_R" -> "Right superior frontal gyrus, orbital part",
// "Vermis_4_5" -> "Vermis, lobules IV–V".
#include <string>
#include <string_view>

namespace sample {

struct ReadableName {
    std::string en;
    std::string es; // only where the Spanish is certain (noun and gender known), else empty
};

ReadableName ReadableRegionName(std::string_view code);

} // namespace sample
