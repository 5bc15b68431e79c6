// Multi-language texts from arbitrary text, taken both as a stored packed text and as what a
// user types: any packed text reads without fault, and what is typed into a fresh text reads
// back as typed (less the section markers the editor removes).
#include "FuzzInput.h"

#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "core/TransHelper.h"
#include "support/system/FreshGlobals.h"

#include <string>

namespace T = KES::TRANS_lib;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        atlas::test::resetGlobals();
        atlas::fuzz::quietLog();
        return true;
    }();
    static_cast<void>(ready);
    const std::string packed(atlas::fuzz::textOf(data, size));
    const std::string& typed = packed;

    T::TransHelper stored(packed);
    static_cast<void>(stored.FullMsg());
    static_cast<void>(stored.GetFullMsg());
    static_cast<void>(stored.isComplete());
    stored.EditableMsg();
    stored.EditableMsg(typed);
    static_cast<void>(stored.FullMsg());

    T::TransHelper fresh;
    fresh.EditableMsg();
    fresh.EditableMsg(typed);
    const std::string kept = fresh.EditableMsg();
    const auto& editing = KES::Pack::TRANS().locale;
    if (!editing || !editing->available || T::TransHelper::IsNumberedTranslation(kept)) return 0;
    const T::TransHelper reread(fresh.FullMsg());
    const auto back = reread.GetMsg_from_FullMsg(*editing);
    if (kept.empty() ? back.has_value() : back != kept) __builtin_trap();
    return 0;
}
