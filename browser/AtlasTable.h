#pragma once
// A table of multi-language texts: a title, one header cell per column and rows of cells, with
// column widths as fractions of the width. The editing operations keep every row as wide as the
// columns, and the widths summing to 1 when they did; the table's document (root "table") holds
// every value as Base64 of its UTF-8 text.
#include "core/AtlasObject.h"
#include "core/TransHelper.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GuiStyle;
}
namespace pugi {
class xml_document;
}

namespace KES::TABLE_lib {

class ATLAS_Table : public ATLAS_OBJECT {
  public:
    // The default table at `fullWidth`.
    explicit ATLAS_Table(int fullWidth = 500);

    // Texts are shared so that a numbered translation can arrive into them after an edit;
    // none is null.
    using Text = std::shared_ptr<TRANS_lib::TransHelper>;

    Text Title;
    std::vector<float> cols;
    std::vector<Text> th;
    std::vector<std::vector<Text>> tr;
    float RowH_multipler = 1;
    Text Annotations = std::make_shared<TRANS_lib::TransHelper>();
    bool isVisible = true;
    float w = 0;
    float h = 0;
    float RowH = 0;
    // Set by the drawer before each drawing, for that drawing; null until then.
    const platform::GuiStyle* GUI_TABLE_title = nullptr;
    const platform::GuiStyle* GUI_TABLE_Th = nullptr;
    const platform::GuiStyle* GUI_TABLE_Tr = nullptr;

    // Title "----", widths 0.2, 0.4, 0.4, headers "####", two rows of "---".
    void loadData();
    // Appends a column of width 1/n, the others shrinking by (1 - 1/n).
    void AddColumn();
    // Widens column `index` by Multipler - 1, the others narrowing evenly to make up for it.
    void ResizeColumn(int index, float Multipler);
    void AddRow();
    // The only column or row stays; the remaining widths keep their sum of 1.
    void DeleteColumn(int index);
    void DeleteRow(int index);
    // Column or row `index` changes place with the one before it.
    void SwapColumns(int index);
    void SwapRows(int index);
    // `doc` becomes a new document, root "table", every value Base64 of its UTF-8 text.
    void RefreshDoc();
    // Reads the fields from `document` (plain or Base64 values), mending what would break the
    // drawing (rows not as wide as the columns, no column, widths that are not positive or do
    // not sum to 1) with one warning; then rebuilds `doc`.
    void LoadDoc(std::shared_ptr<pugi::xml_document> document);
    // The text decoded from Base64 when it is valid Base64, else the text itself.
    static std::string ExtractText(std::string_view text);
};

} // namespace KES::TABLE_lib
