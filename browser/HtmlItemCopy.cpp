// A page item copied in full, so that a pasted copy and its original change apart.
#include "browser/HtmlPage.h"

#include "browser/AtlasTable.h"

namespace KES::HTML_lib {
namespace {

std::shared_ptr<TRANS_lib::TransHelper> CopyOf(const std::shared_ptr<TRANS_lib::TransHelper>& text) {
    return text ? std::make_shared<TRANS_lib::TransHelper>(*text) : nullptr;
}

} // namespace

std::shared_ptr<html_item> DeepCopy(const html_item& item) {
    auto copy = std::make_shared<html_item>(item); // a new identity, so a new key
    for (auto& point : copy->img_points)
        if (point)
            point = std::make_shared<bw_item_img_point>(bw_item_img_point{point->point, CopyOf(point->text)});
    if (item.table) {
        copy->table = std::make_shared<TABLE_lib::ATLAS_Table>(*item.table);
        auto& table = *copy->table;
        table.Title = CopyOf(table.Title);
        table.Annotations = CopyOf(table.Annotations);
        for (auto& cell : table.th)
            cell = CopyOf(cell);
        for (auto& row : table.tr)
            for (auto& cell : row)
                cell = CopyOf(cell);
    }
    return copy;
}

} // namespace KES::HTML_lib
