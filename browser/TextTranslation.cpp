/*
 * Gives one text a task item of its own and starts the parsing of its translations, with the text
 * itself as the receiver.
 */
#include "browser/TextTranslation.h"

#include "core/MultiTASK.h"
#include "core/NumberedTranslations.h"

namespace KES::BROWSER_lib {

void TranslateText(TASK_lib::MultiTASK& MT, const std::string& id,
                   const std::shared_ptr<TRANS_lib::TransHelper>& text) {
    auto TI = MT.Add_ITEM(std::make_shared<TASK_lib::TASK_ITEM>(id));
    if (!TI) return;
    if (!text) {
        // No parsing will follow to complete this item, so it is marked ready here.
        TI->Set_ITEM_Ready();
        return;
    }
    TRANS_lib::parseTRANSLATION_init(TI, text->TransMsg, ENLACER_lib::Recipiente(text));
}

} // namespace KES::BROWSER_lib
