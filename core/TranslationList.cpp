#include "core/TranslationList.h"

#include "core/GV_packs.h"
#include "core/NumberedTranslations.h"
#include "core/PackAccess.h"
#include "core/TransHelper.h"
#include "platform/base/Log.h"

#include <algorithm>

namespace KES::TRANS_lib {
namespace {

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n\v\f") - first + 1);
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
    const auto es = th.GetMsg_from_Infos(GetLocale("ES"));
    const auto en = th.GetMsg_from_Infos(GetLocale("EN"));
    if (!es || !en) return;
    const std::string line = "INSERT INTO trans (es, en) VALUES (" + SqlLiteral(Trimmed(*es)) + ", " +
                             SqlLiteral(Trimmed(*en)) + ");";
    if (HasTraslations(line)) return;
    auto& list = KES::Pack::TRANS().toTranslateList;
    if (std::find(list.begin(), list.end(), line) != list.end()) return;
    list.push_back(line);
    platform::Log::message(std::to_string(list.size()) + " " + line);
}

} // namespace KES::TRANS_lib
