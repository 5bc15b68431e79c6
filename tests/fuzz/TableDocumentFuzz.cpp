// Table documents from arbitrary text: whatever reads is mended into a table the drawing can walk
// (every row as wide as the columns, widths summing 1), and its own document reads back the same.
#include "FuzzInput.h"

#include "browser/AtlasTable.h"

#include <cmath>
#include <memory>
#include <pugixml.hpp>
#include <string_view>

namespace T = KES::TABLE_lib;

namespace {

bool Walkable(const T::ATLAS_Table& table) {
    if (table.cols.empty() || table.th.size() != table.cols.size()) return false;
    float sum = 0;
    for (const float w : table.cols) {
        if (!std::isfinite(w) || w < 0) return false;
        sum += w;
    }
    if (std::fabs(sum - 1.0f) > 1e-3f) return false;
    for (const auto& row : table.tr)
        if (row.size() != table.cols.size()) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    auto doc = std::make_shared<pugi::xml_document>();
    const std::string_view text = atlas::fuzz::textOf(data, size);
    if (!doc->load_buffer(text.data(), text.size())) return 0;
    T::ATLAS_Table table;
    table.LoadDoc(doc);
    if (!Walkable(table)) __builtin_trap();
    T::ATLAS_Table again;
    again.LoadDoc(table.doc);
    if (again.cols.size() != table.cols.size() || again.tr.size() != table.tr.size()) __builtin_trap();
    return 0;
}
