#include "browser/AtlasTable.h"

#include "core/EncBase64.h"
#include "core/NumberText.h"

namespace KES::TABLE_lib {
namespace {

void appendB64(pugi::xml_node parent, const char* name, const std::string& text) {
    parent.append_child(name).text().set(ENC_lib::UTF8ToBase64(text).c_str());
}

TRANS_lib::TransHelper everyLanguage(const std::string& text) {
    TRANS_lib::TransHelper t;
    t.SetAllMsg(text);
    return t;
}

} // namespace

ATLAS_Table::ATLAS_Table(int fullWidth) : w(static_cast<float>(fullWidth)) {
    loadData();
}

void ATLAS_Table::loadData() {
    Title = everyLanguage("----");
    cols = {0.2f, 0.4f, 0.4f};
    th.assign(3, everyLanguage("####"));
    tr.assign(2, std::vector<TRANS_lib::TransHelper>(3, everyLanguage("---")));
}

void ATLAS_Table::RefreshDoc() {
    auto fresh = std::make_shared<pugi::xml_document>();
    pugi::xml_node root = fresh->append_child("table");
    pugi::xml_node inf = root.append_child("inf");
    appendB64(inf, "RowH_multipler", NumberText::General(RowH_multipler));
    appendB64(inf, "Title", Title.FullMsg());
    pugi::xml_node colsData = root.append_child("cols_data");
    for (float c : cols)
        appendB64(colsData, "col", NumberText::General(c));
    pugi::xml_node thData = root.append_child("th_data");
    for (auto& cell : th)
        appendB64(thData, "th", cell.FullMsg());
    pugi::xml_node trData = root.append_child("tr_data");
    for (auto& row : tr) {
        pugi::xml_node rowNode = trData.append_child("tr");
        for (auto& cell : row)
            appendB64(rowNode, "td", cell.FullMsg());
    }
    doc = std::move(fresh);
}

} // namespace KES::TABLE_lib
