/*
 * Resolves the starred references of a text by turning each into a lookup that the text's task
 * waits on. The parse functions start the lookups and mark the task ready at once when the text's
 * first star begins no reference; otherwise completion is left to the lookups. GetFinalTranslation
 * does the second half: given a fetched record, it puts one language's wording into the text. A
 * reference already on the task's chain ends the task with an error, which keeps records that name
 * each other from expanding without end.
 */
#include "core/NumberedTranslations.h"

#include "core/GV_packs_RESOURCES.h"
#include "core/MultiTASK.h"
#include "core/PackAccess.h"
#include "core/TransHelper.h"
#include "core/TranslationList.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

namespace KES::TRANS_lib {
namespace {

constexpr std::size_t kDigits = 12;
constexpr std::string_view kSubtask = "parseTRANSLATION subtask";

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

// The reference starting at `star`, when twelve characters follow it and read as a number.
bool ReferenceAt(const std::string& text, std::size_t star) {
    // The npos test must come first, since the subtraction means nothing without a star. With a
    // star at 0 in a text of 13 characters, 13 - 0 - 1 gives 12, just enough.
    return star != std::string::npos && text.size() - star - 1 >= kDigits &&
           CheckIfIsNumeric(text.substr(star + 1, kDigits));
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // An empty search string matches at every position, so the loop below would not end.
    if (what.empty()) return;
    // The search resumes behind the inserted text, so a replacement that itself contains the
    // searched string is not expanded again.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The record ids of the text's references, one per occurrence, in order.
std::vector<std::string> ReferencedIds(const std::string& text) {
    std::vector<std::string> ids;
    for (std::size_t from = 0; from < text.size();) {
        const auto star = text.find('*', from);
        if (star == std::string::npos || text.size() - star - 1 < kDigits) break;
        if (ReferenceAt(text, star)) ids.push_back("t_" + text.substr(star + 1, kDigits));
        // Steps over the star and the twelve characters just examined: a star at 5 continues the
        // search at 18.
        from = star + 1 + kDigits;
    }
    return ids;
}

// The ID of the text's own item: a subtask's ID already names it, and naming the subtask instead
// would make the IDs grow with every reference a record brings in.
std::string TextItemId(const TASK_lib::TASK_ITEM& TI) {
    const std::string& id = TI.ID();
    const auto open = id.find(" ( ");
    if (!id.starts_with(kSubtask) || open == std::string::npos || !id.ends_with(" )")) return id;
    // The 5 is the length of " ( " plus " )". For "parseTRANSLATION subtask7 ( page )" the bracket
    // is found at 25 and the size is 34, so four characters from 28 are taken: "page".
    return id.substr(open + 3, id.size() - open - 5);
}

// The text's item ends with an error; the reference stays in the text.
void EndCycle(TASK_lib::TASK_ITEM& TI, const std::string& id) {
    platform::Log::error("Translation " + id + " comes back in the text of " + TextItemId(TI) +
                         "; it is not asked for again");
    TI.error = true;
    TI.server_msg = "Translation " + id + " names itself";
    TI.Set_ITEM_Ready();
}

} // namespace

bool CheckIfIsNumeric(const std::string& NumberID) {
    std::string s = Trimmed(NumberID);
    const bool plus = !s.empty() && s[0] == '+';
    // from_chars accepts a leading "-" but no "+", so the plus is removed by hand, and "+-5" is
    // then refused explicitly.
    if (plus) s.erase(0, 1);
    if (s.empty() || (plus && s[0] == '-')) return false;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Both tests are needed: "12a" parses without an error but stops before the "a", while a value
    // beyond 64 bits reports an error.
    return error == std::errc() && end == s.data() + s.size();
}

bool HasTraslations(const std::string& text) {
    return ReferenceAt(text, text.find('*'));
}

std::string parseTRANSLATION_init(const TaskPtr& TI, std::string& text,
                                  const ENLACER_lib::Recipiente& recipiente) {
    if (const auto* th = recipiente.get<std::shared_ptr<TransHelper>>(); th && *th)
        WriteToTranslationList(**th);
    parseTRANSLATION_sub(TI, text, recipiente, true, false);
    return text;
}

std::string parseTRANSLATION_sub(const TaskPtr& TI, std::string& text,
                                 const ENLACER_lib::Recipiente& recipiente, bool FindAndDownloadAllItems,
                                 bool NotImportant) {
    if (FindAndDownloadAllItems) FindAndDownloadTrans(TI, text, recipiente, NotImportant);
    if (HasTraslations(text)) return text;
    if (TI) TI->Set_ITEM_Ready();
    return text;
}

void FindAndDownloadTrans(const TaskPtr& TI, const std::string& text,
                          const ENLACER_lib::Recipiente& recipiente, bool NotImportant) {
    // All ids are checked against the chain before the first lookup starts, so a text with one
    // circular reference requests none of its others.
    const std::vector<std::string> ids = ReferencedIds(text);
    // A record whose text brings back a reference already resolved on the way to it would be
    // put into the text again and again.
    for (const auto& id : ids)
        if (TI && TI->ChainHolds(id)) return EndCycle(*TI, id);
    for (const auto& id : ids) {
        auto RI = std::make_shared<ENLACER_lib::ResourceInf>(id);
        RI->NotImportant = NotImportant;
        std::string name(kSubtask);
        name += std::to_string(platform::Random::value());
        name += " ( ";
        if (TI) name += TextItemId(*TI);
        name += " )";
        auto sub = std::make_shared<TASK_lib::TASK_ITEM>(name, id);
        // The waiting link is made before the lookup is started, so that a lookup ending at once
        // already finds TI waiting. Without a TI the lookup still runs, with nothing waiting on
        // it.
        if (TI) {
            if (auto root = TI->rootTASK.lock()) root->Add_ITEM(sub);
            sub->Add_WaitingTask(TI);
        }
        KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(
            sub, RI, recipiente, ENLACER_lib::ATLAS_Instruction::DownloadTRANSLATION);
    }
}

std::string GetFinalTranslation(ATLAS_Translation& AT, std::string& Texto_para_traducir,
                                const std::string& LangCode) {
    const std::string code = LangCode.empty() ? GetUserLangCode() : LangCode;
    // Turns the record id back into the form used in texts: "t_000000000012" becomes
    // "*000000000012".
    std::string reference = AT.ID();
    if (reference.rfind("t_", 0) == 0) reference.replace(0, 2, "*");
    const std::string* field = AT.Field(code);
    ReplaceAll(Texto_para_traducir, reference, field ? *field : AT.trans_EN);
    AT.val = Texto_para_traducir;
    return Texto_para_traducir;
}

std::string GetFinalTranslation(ATLAS_Translation& AT, std::string& Texto_para_traducir) {
    return GetFinalTranslation(AT, Texto_para_traducir, GetUserLangCode());
}

} // namespace KES::TRANS_lib
