/*
 * Holds an editable table of translated texts and turns it into an XML document and back. Column
 * widths are fractions of the table's width, and the header and each row are meant to have one
 * cell per column, so the column edits change all three together. Edits touch only the in-memory
 * lists; the document follows when RefreshDoc() is called. Loading goes the other way: it reads
 * the lists from a document, mends what does not fit and then rebuilds the document from the
 * result. Every value, numbers included, is stored as Base64 text.
 */
#include "browser/AtlasTable.h"

#include "core/EncBase64.h"
#include "core/NumberText.h"
#include "platform/base/Log.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace KES::TABLE_lib {
namespace {

using TransHelper = TRANS_lib::TransHelper;
using Text = ATLAS_Table::Text;

void appendB64(pugi::xml_node parent, const char* name, const std::string& text) {
    parent.append_child(name).text().set(ENC_lib::UTF8ToBase64(text).c_str());
}

Text everyLanguage(const std::string& text) {
    auto t = std::make_shared<TransHelper>();
    t->SetAllMsg(text);
    return t;
}

Text empty() {
    return std::make_shared<TransHelper>();
}

// A missing node reads as empty text in pugixml, so the result is a text object in that case too,
// not a null pointer.
Text packed(pugi::xml_node node) {
    auto t = empty();
    t->FullMsg(ATLAS_Table::ExtractText(node.text().get()));
    return t;
}

// Each cell gets its own text object. Sharing one pointer would make an edit of one cell show in
// all of them.
std::vector<Text> cells(std::size_t n, const std::string& text) {
    std::vector<Text> out;
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(everyLanguage(text));
    return out;
}

// Pads with empty texts or trims to `n`; true when it had to.
bool fit(std::vector<Text>& row, std::size_t n) {
    if (row.size() == n) return false;
    // The resize can only shorten the row. Growing it this way would add null pointers, so missing
    // cells are appended as real empty texts below.
    row.resize(std::min(row.size(), n));
    while (row.size() < n)
        row.push_back(empty());
    return true;
}

float sum(const std::vector<float>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0f);
}

bool valid(int index, std::size_t size) {
    // The sign is tested first, because a negative index cast to an unsigned type would become a
    // huge number.
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// Rows as wide as the columns, at least one column, positive widths summing to 1. Returns
// whether anything had to change.
bool Mend(std::vector<float>& cols, std::vector<Text>& th, std::vector<std::vector<Text>>& tr) {
    bool mended = false;
    if (cols.empty()) {
        cols.push_back(1.0f);
        mended = true;
    }
    const std::size_t n = cols.size();
    // A width that is unusable gets an equal share before the total is scaled: 0, 0.5, 0.5 becomes
    // 0.333, 0.5, 0.5 and then, divided by 1.333, 0.25, 0.375, 0.375.
    for (float& c : cols)
        if (!std::isfinite(c) || c <= 0.0f) {
            c = 1.0f / static_cast<float>(n);
            mended = true;
        }
    const float total = sum(cols);
    // The tolerance lets ordinary float rounding pass, so a sound table is not reported as mended.
    if (std::abs(total - 1.0f) > 1e-4f) {
        for (float& c : cols)
            c /= total;
        mended = true;
    }
    mended |= fit(th, n);
    for (auto& row : tr)
        mended |= fit(row, n);
    return mended;
}

} // namespace

ATLAS_Table::ATLAS_Table(int fullWidth) : w(static_cast<float>(fullWidth)) {
    loadData();
}

void ATLAS_Table::loadData() {
    Title = everyLanguage("----");
    cols = {0.2f, 0.4f, 0.4f};
    th = cells(3, "####");
    tr = {cells(3, "---"), cells(3, "---")};
}

void ATLAS_Table::AddColumn() {
    // The count before the new column. With three columns of 0.2, 0.4, 0.4 the old ones shrink by
    // a third to 0.133, 0.267, 0.267 and the new one takes 0.333, so the sum stays 1.
    const float n = static_cast<float>(cols.size());
    if (n > 0)
        for (float& c : cols)
            c *= 1.0f - 1.0f / n;
    cols.push_back(n > 0 ? 1.0f / n : 1.0f);
    th.push_back(empty());
    for (auto& row : tr)
        row.push_back(empty());
}

// Widens one column by `Multipler` - 1 of the table's width and takes that evenly from the others,
// so the sum is kept. With 0.2, 0.4, 0.4, index 0 and 1.1, the result is 0.3, 0.35, 0.35.
void ATLAS_Table::ResizeColumn(int index, float Multipler) {
    if (cols.size() < 2 || !valid(index, cols.size())) return;
    const float d = Multipler - 1.0f;
    // Saved because the loop below also subtracts from this column; its final width is then set
    // from the saved value.
    const float v = cols[index];
    for (float& c : cols)
        c -= d / static_cast<float>(cols.size() - 1);
    cols[index] = v + d;
}

void ATLAS_Table::AddRow() {
    auto& row = tr.emplace_back();
    for (std::size_t i = 0; i < cols.size(); ++i)
        row.push_back(empty());
}

void ATLAS_Table::DeleteColumn(int index) {
    // The last remaining column cannot be deleted, and an index out of range is ignored.
    if (cols.size() < 2 || !valid(index, cols.size())) return;
    const auto at = static_cast<std::size_t>(index);
    float rest = 0.0f;
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (i != at) rest += cols[i];
    // The remaining widths are scaled up to fill the gap: dropping 0.2 from 0.2, 0.4, 0.4 leaves
    // 0.8, and each 0.4 becomes 0.5.
    if (rest > 0.0f)
        for (float& c : cols)
            c /= rest;
    cols.erase(cols.begin() + index);
    if (at < th.size()) th.erase(th.begin() + index);
    for (auto& row : tr)
        if (at < row.size()) row.erase(row.begin() + index);
}

void ATLAS_Table::DeleteRow(int index) {
    if (tr.size() < 2 || !valid(index, tr.size())) return;
    tr.erase(tr.begin() + index);
}

void ATLAS_Table::SwapColumns(int index) {
    // Swaps with the column to the left, so index 0 has no partner and is ignored. Width, heading
    // and cells move together.
    if (index <= 0 || !valid(index, cols.size())) return;
    std::swap(cols[index], cols[index - 1]);
    if (valid(index, th.size())) std::swap(th[index], th[index - 1]);
    for (auto& row : tr)
        if (valid(index, row.size())) std::swap(row[index], row[index - 1]);
}

void ATLAS_Table::SwapRows(int index) {
    if (index <= 0 || !valid(index, tr.size())) return;
    std::swap(tr[index], tr[index - 1]);
}

void ATLAS_Table::RefreshDoc() {
    // Built apart and put in place at the end, so a holder of the previous document keeps it
    // unchanged.
    auto fresh = std::make_shared<pugi::xml_document>();
    pugi::xml_node root = fresh->append_child("table");
    pugi::xml_node inf = root.append_child("inf");
    appendB64(inf, "RowH_multipler", NumberText::General(RowH_multipler));
    appendB64(inf, "Title", Title->FullMsg());
    pugi::xml_node colsData = root.append_child("cols_data");
    for (float c : cols)
        appendB64(colsData, "col", NumberText::General(c));
    pugi::xml_node thData = root.append_child("th_data");
    for (auto& cell : th)
        appendB64(thData, "th", cell->FullMsg());
    pugi::xml_node trData = root.append_child("tr_data");
    for (auto& row : tr) {
        pugi::xml_node rowNode = trData.append_child("tr");
        for (auto& cell : row)
            appendB64(rowNode, "td", cell->FullMsg());
    }
    doc = std::move(fresh);
}

void ATLAS_Table::LoadDoc(std::shared_ptr<pugi::xml_document> document) {
    // A null document is treated as an empty one. Its lookups give null nodes, the lists stay
    // empty, and Mend() then supplies a single column of full width.
    if (!document) document = std::make_shared<pugi::xml_document>();
    doc = document;
    const pugi::xml_node root = doc->document_element();
    const pugi::xml_node inf = root.child("inf");
    const auto factor = NumberText::ParseFloat(ExtractText(inf.child("RowH_multipler").text().get()));
    RowH_multipler = factor.ok() && std::isfinite(factor.value) ? factor.value : 1.0f;
    Title = packed(inf.child("Title"));
    cols.clear();
    th.clear();
    tr.clear();
    for (pugi::xml_node col : root.child("cols_data").children()) {
        const auto width = NumberText::ParseFloat(ExtractText(col.text().get()));
        // An unreadable width becomes 0, which keeps the column's place and lets Mend() give it an
        // equal share.
        cols.push_back(width.ok() ? width.value : 0.0f);
    }
    for (pugi::xml_node cell : root.child("th_data").children())
        th.push_back(packed(cell));
    for (pugi::xml_node row : root.child("tr_data").children()) {
        auto& cells = tr.emplace_back();
        for (pugi::xml_node cell : row.children())
            cells.push_back(packed(cell));
    }
    if (Mend(cols, th, tr))
        platform::Log::warning("Table document mended: " + std::to_string(cols.size()) +
                               " columns, widths and rows made to fit");
    // The document is written again from the lists, so it matches them after mending; `doc` then
    // no longer points to the one passed in.
    RefreshDoc();
}

// Text that is not Base64, or that fails to decode, is returned as it stands, so plain values in a
// document are accepted too.
std::string ATLAS_Table::ExtractText(std::string_view text) {
    if (!ENC_lib::IsBase64String(text)) return std::string(text);
    auto decoded = ENC_lib::Base64ToUTF8(text);
    return decoded ? std::move(decoded.value) : std::string(text);
}

} // namespace KES::TABLE_lib
