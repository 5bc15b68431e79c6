#pragma once
// The GUI text table GV.TRANS.ATArr: 2000 translated interface strings read by fixed index
// while drawing, so that a reloaded table shows at the next frame.
#include "core/AtlasTranslation.h"
#include "core/MultiTASK.h"

#include <memory>
#include <string>

namespace KES::TRANS_lib {

// A new table of 2000 empty entries; count 0.
void GENERATE_GUI_TRANSLATIONS(const std::shared_ptr<TASK_lib::MultiTASK>& MT = nullptr);
// Entry i becomes a record whose ID is `ID` with each "#" replaced by "t_" and whose value is
// `ID`; count + 1. An index outside the table is logged and ignored.
void Add_GUI_TRANSLATION(int i, const std::shared_ptr<TASK_lib::MultiTASK>& MT, const std::string& ID);
// The table when loading is off: entry i has ID i and the value "Not translated".
void FillGuiTextPlaceholders();
// The value of entry i; empty for an entry never filled or an index outside the table.
const std::string& GuiText(int i);

} // namespace KES::TRANS_lib
