/*
 * Reads the two side files of a label volume into memory: a text list that names the labels, and a
 * table that gives each label a colour. Both readers load the whole file under a size limit, check
 * it fully and return either the complete data or a failure that starts with the path, so a caller
 * gets no partial result.
 */
#include "AtlasLabels.h"

#include "platform/base/RegularFile.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

namespace sample {
namespace {

constexpr std::size_t kMaxNamesBytes = 4U << 20U;
constexpr std::size_t kColourTableBytes = 768;

// The whole word must be a decimal number that fits 32 bits: "12a" stops before the end, and "-1"
// and "4294967296" fail to convert.
std::optional<std::uint32_t> ParseLabel(const std::string& word) {
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

} // namespace

platform::Result<std::vector<RegionLabel>> ReadRegionLabels(const std::string& path) {
    using Out = platform::Result<std::vector<RegionLabel>>;
    const auto bytes = platform::readRegularFile(path, kMaxNamesBytes);
    if (!bytes) return Out::failure(path + ": the region names cannot be read: " + bytes.error);
    std::istringstream lines(std::string(bytes.value.begin(), bytes.value.end()));
    std::vector<RegionLabel> regions;
    std::set<std::uint32_t> seen;
    std::string line;
    // Blank lines are counted too, so the number in a message is the line's place in the file.
    for (std::size_t number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string index;
        std::string name;
        std::string code;
        if (!(words >> index)) continue; // blank line
        std::string extra;
        std::optional<std::uint32_t> label = ParseLabel(index);
        // Exactly three words are accepted, so a name cannot hold spaces. The test for a missing
        // label comes before the label is read.
        if (!(words >> name >> code) || (words >> extra) || !label || *label == 0)
            return Out::failure(path + " line " + std::to_string(number) +
                                ": expected \"label name code\" with a label above 0");
        if (!seen.insert(*label).second)
            return Out::failure(path + " line " + std::to_string(number) + ": the label " +
                                std::to_string(*label) + " is named twice");
        // The code word is only required to be there; it is not kept.
        regions.push_back({*label, name});
    }
    if (regions.empty()) return Out::failure(path + ": no region names");
    return Out::success(std::move(regions));
}

platform::Result<ColourTable> ReadColourTable(const std::string& path) {
    using Out = platform::Result<ColourTable>;
    const auto bytes = platform::readRegularFile(path, kColourTableBytes + 1);
    if (!bytes) return Out::failure(path + ": the colour table cannot be read: " + bytes.error);
    if (bytes.value.size() != kColourTableBytes)
        return Out::failure(path + ": a colour table has 768 bytes, this one " +
                            std::to_string(bytes.value.size()));
    ColourTable table{};
    // The planes lie one after another: label 5 takes its red from byte 5, green from byte 261 and
    // blue from byte 517, and a byte of 255 becomes 1.0.
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t c = 0; c < 3; ++c)
            table[i][c] = static_cast<float>(bytes.value[c * 256 + i]) / 255.0F;
    return Out::success(table);
}

} // namespace sample
