// A table as a page draws it: labels side by side for viewing; text areas with the column,
// row and delete-mode buttons for editing. Row heights never fall from one row to the next.
#include "browser/GUI_TABLEVIEWER.h"

#include "browser/HtmlPage.h"
#include "core/GUI_TRANSEDITOR.h"
#include "platform/gui/Gui.h"

#include <algorithm>

using platform::Gui;
using platform::GuiContent;
using platform::GuiRect;
using platform::GuiStyle;
using Table = KES::TABLE_lib::ATLAS_Table;
using TransHelper = KES::TRANS_lib::TransHelper;

namespace {

// The editor stops narrowing a column here.
constexpr float kNarrowest = 0.05f;

// Falls back to the named style when the table brings none of its own. It returns a reference, so
// a style set on the table must outlive the drawing pass.
const GuiStyle& Or(const GuiStyle* style, const char* name) {
    return style ? *style : Gui::style(name);
}

// Height the text needs when wrapped to the given width; callers add their own padding.
float Measured(const TransHelper& text, const GuiStyle& style, float width) {
    return style.calcHeight(GuiContent(text.GetTransMsg()), width);
}

// Columns that have a header; a table built in code may have fewer headers than widths.
std::size_t Columns(const Table& table) {
    // Each loop over columns stops here, so neither th nor cols is read past its end.
    return std::min(table.cols.size(), table.th.size());
}

// What one "<" or ">" press takes from the column it narrows.
float Step(std::size_t n) {
    // Divides by n - 1, so n must be at least 2; ColumnButtons tests n > 1 first. With 5 columns a
    // step is 0.02 * 5 / 4 = 0.025, with 2 columns 0.04.
    return 0.02f * static_cast<float>(n) / static_cast<float>(n - 1);
}

// The dash keeps row 1, column 12 ("td1-12") apart from row 11, column 2 ("td11-2").
std::string CellKey(const std::string& key, const char* kind, std::size_t i, std::size_t j = 0) {
    return key + kind + std::to_string(i) + "-" + std::to_string(j);
}

} // namespace

// An item without a table draws nothing; an edit value of 1 or more asks for the editing form.
void GUI_TABLEVIEWER::drawTable(KES::HTML_lib::html_item& element) {
    if (!element.table) return;
    DrawTableAt(*element.table, element.edit >= 1, element.Key());
}

// h_ is the running y position shared by the drawing methods: each draws at h_ and moves it down.
// It starts at 0 here, and what it reaches becomes the table's height.
void GUI_TABLEVIEWER::DrawTableAt(Table& table, bool editing, const std::string& key) {
    h_ = 0;
    // Without a text editor the table is drawn for viewing even when editing was asked for.
    if (editing && editor())
        DrawEditing(table, key);
    else
        DrawViewing(table);
    table.h = h_;
}

// Every text is measured before it is drawn, since a row's labels all share the height of its
// tallest cell.
void GUI_TABLEVIEWER::DrawViewing(Table& table) {
    const auto& title = Or(table.GUI_TABLE_title, "h1_center");
    const auto& head = Or(table.GUI_TABLE_Th, "h3_center");
    const auto& cell = Or(table.GUI_TABLE_Tr, "h4_center");
    const float w = table.w;
    const float titleH = Measured(*table.Title, title, w) + 20;
    Gui::label({0, h_, w, titleH}, GuiContent(table.Title->GetTransMsg()), title);
    h_ += titleH;
    float rowH = 0;
    for (std::size_t j = 0; j < Columns(table); ++j)
        rowH = std::max(rowH, Measured(*table.th[j], head, w * table.cols[j]) + 40);
    float x = 0;
    for (std::size_t j = 0; j < Columns(table); ++j) {
        Gui::label({x, h_, w * table.cols[j], rowH}, GuiContent(table.th[j]->GetTransMsg()), head);
        x += w * table.cols[j];
    }
    // h_ first moves past the previous row by that row's height, and only then may rowH grow for
    // this one; swapping the two would leave a gap or an overlap. After a header of 60, rows
    // needing 50, 90 and 70 get 60, 90 and 90.
    for (const auto& row : table.tr) {
        h_ += rowH;
        // A row may have fewer or more cells than there are columns; surplus cells are not drawn.
        for (std::size_t j = 0; j < row.size() && j < Columns(table); ++j)
            rowH = std::max(rowH, Measured(*row[j], j == 0 ? head : cell, w * table.cols[j]) + 20);
        x = 0;
        for (std::size_t j = 0; j < row.size() && j < Columns(table); ++j) {
            Gui::label({x, h_, w * table.cols[j], rowH}, GuiContent(row[j]->GetTransMsg()),
                       j == 0 ? head : cell);
            x += w * table.cols[j];
        }
    }
    // The loop adds a row's height only on reaching the next one, so the last row, or the header
    // of a table without rows, is added here.
    h_ += rowH;
    table.RowH = rowH;
}

// Draws the title, the button strip, the headers and the rows from top to bottom. The table can
// change halfway through, so HeaderAreas and RowAreas report whether it is still the one being
// drawn.
void GUI_TABLEVIEWER::DrawEditing(Table& table, const std::string& key) {
    auto& te = *editor();
    const auto& title = Or(table.GUI_TABLE_title, "h1_center");
    const float titleH = te.TextArea_CalcHeight(*table.Title, title, table.w) + 20;
    te.TextArea({0, h_, table.w, titleH}, *table.Title, title, key + "title");
    h_ += titleH + 20;
    // Leaves h_ alone, so the "#" button shares its strip. The first column has no ">" button,
    // which keeps the left corner free.
    ColumnButtons(table);
    if (Gui::button({0, h_, 32, 32}, GuiContent("#"))) deletemode = !deletemode;
    h_ += 40;
    // A press that changed the table ends this drawing; the next pass draws the new table.
    if (!HeaderAreas(table, key)) return;
    if (!RowAreas(table, key)) return;
    h_ += 10;
    // Comes after the rows have been drawn, so a new row first appears on the next pass.
    if (!deletemode && Gui::button({0, h_, 32, 32}, GuiContent("+"))) table.AddRow();
    h_ += 40;
}

// Only resizing and adding happen here; in delete mode HeaderAreas draws the column buttons
// instead.
void GUI_TABLEVIEWER::ColumnButtons(Table& table) {
    if (deletemode) return;
    const std::size_t n = Columns(table);
    const float w = table.w;
    float x = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float width = w * table.cols[i];
        const int col = static_cast<int>(i);
        // Each press moves a step of width from the column to its neighbour.
        const bool narrowable = n > 1 && table.cols[i] - Step(table.cols.size()) >= kNarrowest;
        // The button call stands before narrowable so that the button is drawn even when the
        // column is too narrow to give up width; the press then does nothing. "<" sits at the
        // column's right edge and widens the column after it.
        if (i + 1 < n && Gui::button({x + width - 40, h_, 40, 40}, GuiContent("<")) && narrowable) {
            table.ResizeColumn(col + 1, 1.02f);
            table.ResizeColumn(col, 0.98f);
        }
        // ">" sits at the left edge and widens the column before it, so the first column has none.
        if (i > 0 && Gui::button({x + 5, h_, 40, 40}, GuiContent(">")) && narrowable) {
            table.ResizeColumn(col, 0.98f);
            table.ResizeColumn(col - 1, 1.02f);
        }
        x += width;
    }
    // The last column has no "<", so the right corner is free for this button.
    if (Gui::button({w - 32, h_, 32, 32}, GuiContent("+"))) table.AddColumn();
}

// Returns false as soon as a press has changed the columns; the loop's positions no longer fit the
// table then.
bool GUI_TABLEVIEWER::HeaderAreas(Table& table, const std::string& key) {
    auto& te = *editor();
    const auto& head = Or(table.GUI_TABLE_Th, "h3_center");
    const float w = table.w;
    float rowH = 0;
    for (std::size_t j = 0; j < Columns(table); ++j)
        rowH = std::max(rowH, te.TextArea_CalcHeight(*table.th[j], head, w * table.cols[j]) + 40);
    float x = 0;
    for (std::size_t j = 0; j < Columns(table); ++j) {
        const float width = w * table.cols[j];
        GuiRect area{x, h_, width, rowH};
        // The first column, which heads the rows, can be neither deleted nor swapped from here.
        if (deletemode && j > 0) {
            const auto& plain = Gui::style("b_transparent");
            if (Gui::button({x + width / 2 - 25, h_, 20, 20}, Gui::icon("gui_trash"), plain)) {
                // The undo state is asked for before the change, while the table still holds the
                // old columns.
                AddUndoState();
                table.DeleteColumn(static_cast<int>(j));
                return false;
            }
            if (Gui::button({x + width / 2 + 5, h_, 20, 20}, Gui::icon("gui_upcurvedarrow"), plain)) {
                AddUndoState();
                table.SwapColumns(static_cast<int>(j));
                return false;
            }
            // The text area gives its top 20 to the two buttons, so they do not overlap.
            area.y += 20;
            area.height -= 20;
        }
        if (!(deletemode && j == 0)) te.TextArea(area, *table.th[j], head, CellKey(key, "th", j));
        x += width;
    }
    // RowAreas starts from this height, both to step past the header and as the least height of
    // its rows.
    table.RowH = rowH;
    return true;
}

// Follows the same height rule as DrawViewing, with text areas in place of labels. False means
// that a row was deleted or swapped.
bool GUI_TABLEVIEWER::RowAreas(Table& table, const std::string& key) {
    auto& te = *editor();
    const auto& head = Or(table.GUI_TABLE_Th, "h3_center");
    const auto& cell = Or(table.GUI_TABLE_Tr, "h4_center");
    const float w = table.w;
    // Room for the row buttons at the left: the first cell gives up 20 of its width, while the
    // others keep theirs and move right by 20.
    const float shift = deletemode ? 20.0f : 0.0f;
    float rowH = table.RowH;
    for (std::size_t r = 0; r < table.tr.size(); ++r) {
        auto& row = table.tr[r];
        h_ += rowH;
        for (std::size_t j = 0; j < row.size() && j < Columns(table); ++j)
            rowH =
                std::max(rowH, te.TextArea_CalcHeight(*row[j], j == 0 ? head : cell, w * table.cols[j]) + 20);
        if (deletemode) {
            const auto& plain = Gui::style("b_transparent");
            if (Gui::button({0, h_, 20, 20}, Gui::icon("gui_trash"), plain)) {
                table.DeleteRow(static_cast<int>(r));
                // Leaving at once matters because row refers into table.tr, which has just been
                // changed.
                return false;
            }
            if (Gui::button({0, h_ + 20, 20, 20}, Gui::icon("gui_upcurvedarrow"), plain)) {
                table.SwapRows(static_cast<int>(r));
                return false;
            }
        }
        float x = 0;
        for (std::size_t j = 0; j < row.size() && j < Columns(table); ++j) {
            const float width = w * table.cols[j];
            const GuiRect area =
                j == 0 ? GuiRect{shift, h_, width - shift, rowH} : GuiRect{x + shift, h_, width, rowH};
            te.TextArea(area, *row[j], j == 0 ? head : cell, CellKey(key, "td", r, j));
            x += width;
        }
    }
    h_ += rowH;
    return true;
}
