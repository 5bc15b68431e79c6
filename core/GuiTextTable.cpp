/*
 * Keeps the interface strings in the shared translation pack as a table of records read by fixed
 * index. The table must be generated before entries are added, since an index is checked against
 * its current size; readers get an empty string for gaps.
 */
#include "core/GuiTextTable.h"

#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "platform/base/Log.h"

namespace KES::TRANS_lib {

void GENERATE_GUI_TRANSLATIONS(const std::shared_ptr<TASK_lib::MultiTASK>&) {
    auto& pack = KES::Pack::TRANS();
    pack.count = 0;
    pack.ATArr.assign(GV_packs::TRANS::kGuiTexts, nullptr);
}

void Add_GUI_TRANSLATION(int i, const std::shared_ptr<TASK_lib::MultiTASK>&, const std::string& ID) {
    auto& pack = KES::Pack::TRANS();
    if (i < 0 || static_cast<std::size_t>(i) >= pack.ATArr.size()) {
        platform::Log::error("Add_GUI_TRANSLATION: index outside the table: " + std::to_string(i));
        return;
    }
    std::string id = ID;
    // The search resumes two characters on, just past the inserted "t_": "a#b#" becomes "at_b#",
    // then "at_bt_".
    for (auto at = id.find('#'); at != std::string::npos; at = id.find('#', at + 2))
        id.replace(at, 1, "t_");
    auto record = std::make_shared<ATLAS_Translation>(id);
    record->val = ID;
    pack.ATArr[static_cast<std::size_t>(i)] = record;
    // Counts calls, so filling the same index twice adds two.
    ++pack.count;
}

// Writes the records directly, so the pack's count stays 0.
void FillGuiTextPlaceholders() {
    GENERATE_GUI_TRANSLATIONS();
    auto& table = KES::Pack::TRANS().ATArr;
    for (int i = 0; i < GV_packs::TRANS::kGuiTexts; ++i) {
        auto record = std::make_shared<ATLAS_Translation>(std::to_string(i));
        record->val = "Not translated";
        table[static_cast<std::size_t>(i)] = record;
    }
}

const std::string& GuiText(int i) {
    static const std::string none;
    const auto& table = KES::Pack::TRANS().ATArr;
    if (i < 0 || static_cast<std::size_t>(i) >= table.size() || !table[static_cast<std::size_t>(i)])
        return none;
    return table[static_cast<std::size_t>(i)]->val;
}

} // namespace KES::TRANS_lib
