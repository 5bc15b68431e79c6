#include "core/TranslationList.h"

#include "core/GV_packs.h"
#include "core/NumberedTranslations.h"
#include "core/PackAccess.h"
#include "core/TransHelper.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace KES::TRANS_lib {
namespace {

constexpr std::size_t kReferenceDigits = 12;

std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

// True when the line of these (trimmed) texts surely starts a numbered reference at its first
// "*", told without building the line: the line's first "*" is the Spanish text's first, else
// the English one's, and the quoting doubles only quotes, so twelve characters after it with no
// quote among them read the same in the line. False also when only the whole line can tell.
bool SurelyStartsReference(std::string_view es, std::string_view en) {
    for (const std::string_view text : {es, en}) {
        const auto star = text.find('*');
        if (star == std::string_view::npos) continue;
        if (text.size() - star - 1 < kReferenceDigits) return false;
        const auto digits = text.substr(star + 1, kReferenceDigits);
        return digits.find('\'') == std::string_view::npos && CheckIfIsNumeric(std::string(digits));
    }
    return false;
}

} // namespace

std::string SqlLiteral(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') quoted += '\'';
        quoted += c;
    }
    return quoted + "'";
}

void WriteToTranslationList(const TransHelper& th) {
    const auto* es = th.GetInfo(GetLocale("ES"));
    const auto* en = th.GetInfo(GetLocale("EN"));
    if (!es || !es->msg || !en || !en->msg) return;
    const std::string_view esText = Trimmed(*es->msg);
    const std::string_view enText = Trimmed(*en->msg);
    // Texts still naming a record (the usual case while a structure loads) give no line.
    if (SurelyStartsReference(esText, enText)) return;
    const std::string line = "INSERT INTO trans (es, en) VALUES (" + SqlLiteral(std::string(esText)) + ", " +
                             SqlLiteral(std::string(enText)) + ");";
    if (HasTraslations(line)) return;
    auto& list = KES::Pack::TRANS().toTranslateList;
    if (std::find(list.begin(), list.end(), line) != list.end()) return;
    list.push_back(line);
    platform::Log::message(std::to_string(list.size()) + " " + line);
}

} // namespace KES::TRANS_lib
