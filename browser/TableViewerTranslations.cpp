// The numbered translations of a table's texts, one task item each.
#include "browser/GUI_TABLEVIEWER.h"

#include "browser/TextTranslation.h"

using KES::BROWSER_lib::TranslateText;

// Item ids carry the position, such as "th0" or "td1-2", so no two texts of a table share one.
// Texts that are null still get their item, which TranslateText completes.
void GUI_TABLEVIEWER::TranslateTable(KES::TASK_lib::MultiTASK& MT, const TablePtr& table) {
    if (!table) return;
    TranslateText(MT, "titulo", table->Title);
    TranslateText(MT, "anotaciones", table->Annotations);
    for (std::size_t j = 0; j < table->th.size(); ++j)
        TranslateText(MT, "th" + std::to_string(j), table->th[j]);
    for (std::size_t r = 0; r < table->tr.size(); ++r)
        for (std::size_t j = 0; j < table->tr[r].size(); ++j)
            TranslateText(MT, "td" + std::to_string(r) + "-" + std::to_string(j), table->tr[r][j]);
}
