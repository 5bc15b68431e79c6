// The GUI text pack reader on arbitrary packs: it fills the entries that read and skips the
// rest; a filled entry holds both languages and a multi-language text that points at it shows it.
#include "FuzzInput.h"

#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "core/TransHelper.h"
#include "gui/GUI_CONTROLLER.h"
#include "support/system/FreshGlobals.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::test::resetGlobals();
    atlas::fuzz::quietLog();
    const int filled = GUI_CONTROLLER::DeserializeTRANSPACK(std::string(atlas::fuzz::textOf(data, size)));
    const auto& table = KES::Pack::TRANS().ATArr;
    int seen = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!table[i]) continue;
        ++seen;
        const KES::TRANS_lib::TransHelper shown("*AT" + std::to_string(i));
        if (shown.TransMsg != table[i]->val) __builtin_trap();
    }
    // Two items of one index fill one entry.
    if (seen > filled) __builtin_trap();
    return 0;
}
