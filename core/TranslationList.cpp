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

std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

} // namespace

std::string SqlLiteral(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        // Escaped as the translators' back-end reads them: a bare backslash would take the
        // closing quote, and a NUL would end the line for a C client.
        if (c == '\0') {
            quoted += "\\0";
            continue;
        }
        if (c == '\'') quoted += '\'';
        if (c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

void WriteToTranslationList(const TransHelper& th) {
    const auto* es = th.GetInfo(GetLocale("ES"));
    const auto* en = th.GetInfo(GetLocale("EN"));
    if (!es || !es->msg || !en || !en->msg) return;
    const std::string esText(Trimmed(*es->msg));
    const std::string enText(Trimmed(*en->msg));
    // Texts still naming a record (the usual case while a structure loads) give no line, told
    // before the line is built: its first "*" is the Spanish text's first, else the English
    // one's, and the quoting touches only quotes, backslashes and NULs, which no reference holds.
    if (HasTraslations(esText.find('*') != std::string::npos ? esText : enText)) return;
    const std::string line =
        "INSERT INTO trans (es, en) VALUES (" + SqlLiteral(esText) + ", " + SqlLiteral(enText) + ");";
    if (HasTraslations(line)) return;
    auto& list = KES::Pack::TRANS().toTranslateList;
    if (std::find(list.begin(), list.end(), line) != list.end()) return;
    list.push_back(line);
    platform::Log::message(std::to_string(list.size()) + " " + line);
}

} // namespace KES::TRANS_lib
