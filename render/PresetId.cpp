/*
 * Accepts an id only when its prefix, tissue name and number all match the expected form exactly.
 */
#include "render/PresetId.h"

#include "render/HistologyNames.h"

#include <algorithm>
#include <cctype>

namespace KES::HISTOLOGYS_lib {

bool IsPresetId(std::string_view id) {
    constexpr std::string_view kPrefix = "HIST#";
    if (!id.starts_with(kPrefix)) return false;
    id.remove_prefix(kPrefix.size());
    const auto hash = id.find('#');
    if (hash == std::string_view::npos) return false;
    const auto tissue = id.substr(0, hash);
    const auto number = id.substr(hash + 1);
    // The name must survive the trip to its number and back unchanged, so near spellings are
    // refused.
    if (HistologyName(HistologyName2Number(tissue)) != tissue) return false;
    // 999999999 passes and still fits a 32-bit int; a second '#' fails the digit test.
    return !number.empty() && number.size() <= 9 &&
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace KES::HISTOLOGYS_lib
