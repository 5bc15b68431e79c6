// The narrow layout of the table panel: each row a block headed by its first cell, then each
// further column's header over the row's cell.
#include "browser/GUI_TABLEVIEWER.h"

#include "platform/gui/Gui.h"

using platform::Gui;
using platform::GuiContent;
using platform::GuiStyle;

namespace {

// Returns the height it used, padding included, so the caller can add it to its running position.
float LabelAt(float x, float y, float width, float extra, const KES::TRANS_lib::TransHelper& text,
              const GuiStyle& style) {
    const GuiContent content(text.GetTransMsg());
    const float height = style.calcHeight(content, width) + extra;
    Gui::label({x, y, width, height}, content, style);
    return height;
}

} // namespace

// The styles and width go to the given table, but drawTable_MOBILE draws CurrentTable. The two
// must therefore be the same table, as they are when the panel calls this.
void GUI_TABLEVIEWER::showInterface_MOBILE(KES::TABLE_lib::ATLAS_Table& table, int width) {
    if (!table.isVisible) return;
    table.GUI_TABLE_title = &Gui::style("h1_center");
    table.GUI_TABLE_Th = &Gui::style("h3_left");
    table.GUI_TABLE_Tr = &Gui::style("h4_left");
    table.w = static_cast<float>(width);
    drawTable_MOBILE();
}

void GUI_TABLEVIEWER::drawTable_MOBILE() {
    if (!CurrentTable) return;
    auto& t = *CurrentTable;
    const auto& title = t.GUI_TABLE_title ? *t.GUI_TABLE_title : Gui::style("h1_center");
    const auto& head = t.GUI_TABLE_Th ? *t.GUI_TABLE_Th : Gui::style("h3_left");
    const auto& cell = t.GUI_TABLE_Tr ? *t.GUI_TABLE_Tr : Gui::style("h4_left");
    float h = LabelAt(0, 0, t.w, 40, *t.Title, title);
    for (const auto& row : t.tr) {
        // The gap is added before the empty check, so a row without cells still takes 30.
        h += 30;
        if (row.empty()) continue;
        h += LabelAt(0, h, t.w, 20, *row[0], head);
        // Starts at 1 because cell 0 already heads the block, and stops where either the cells or
        // the headers run out.
        for (std::size_t j = 1; j < row.size() && j < t.th.size(); ++j) {
            // The indent is taken off the width as well, so the right edge stays at t.w; the cell
            // below does the same with 60.
            h += LabelAt(20, h, t.w - 20, 0, *t.th[j], head);
            h += 5;
            h += LabelAt(60, h, t.w - 60, 0, *row[j], cell);
        }
    }
    // The panel reads this height back to size its scroll view.
    t.h = h;
}
