#pragma once
// A table of multi-language texts: a title, one header cell per column and rows of cells, with
// column widths as fractions of the width. Editing and drawing come with the table Parts of the
// browser; this holds the fields and rebuilds the table's own document.
#include "core/AtlasObject.h"
#include "core/TransHelper.h"

#include <vector>

namespace KES::TABLE_lib {

class ATLAS_Table : public ATLAS_OBJECT {
  public:
    // The default table at `fullWidth`.
    explicit ATLAS_Table(int fullWidth = 500);

    TRANS_lib::TransHelper Title;
    std::vector<float> cols;
    std::vector<TRANS_lib::TransHelper> th;
    std::vector<std::vector<TRANS_lib::TransHelper>> tr;
    float RowH_multipler = 1;
    TRANS_lib::TransHelper Annotations;
    bool isVisible = true;
    float w = 0;
    float h = 0;
    float RowH = 0;

    // Title "----", widths 0.2, 0.4, 0.4, headers "####", two rows of "---".
    void loadData();
    // `doc` becomes a new document, root "table", every value Base64 of its UTF-8 text.
    void RefreshDoc();
};

} // namespace KES::TABLE_lib
