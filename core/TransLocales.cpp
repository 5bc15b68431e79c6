/*
 * Holds the process-wide table of locales and moves the current editing locale through it. Entries
 * are shared pointers, and the current locale in the TRANS pack is matched against the table by
 * identity, not by code. The enabled flags live in the entries, while their count is a separate
 * number in the pack that must be recounted after flags change. Set_locales restores a stored list
 * by clearing, setting and counting flags, then lets FindNextLocale choose the current locale, or
 * falls back to the user's own.
 */
#include "core/TransLocales.h"

#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "platform/base/Log.h"

#include <sstream>

namespace KES::TRANS_lib {
namespace {
std::vector<std::shared_ptr<TransLocale>> buildTable() {
    const char* rows[][2] = {{"LA", "Latin"},  {"ES", "Spanish"},  {"EN", "English"}, {"PR", "Portuguese"},
                             {"FR", "French"}, {"IT", "Italian"},  {"DE", "German"},  {"RU", "Russian"},
                             {"AR", "Arabic"}, {"JA", "Japanese"}, {"ZH", "Chinese"}};
    std::vector<std::shared_ptr<TransLocale>> table;
    for (auto& r : rows) {
        std::string code = r[0];
        table.push_back(std::make_shared<TransLocale>(TransLocale{code, r[1], code == "ES" || code == "EN"}));
    }
    return table;
}
} // namespace

std::vector<std::shared_ptr<TransLocale>>& locales() {
    static std::vector<std::shared_ptr<TransLocale>> table = buildTable();
    return table;
}

void ResetLocales() {
    // Puts new objects in the table, so a pointer taken earlier, such as the current locale in the
    // pack, no longer equals any entry until a locale is chosen again.
    locales() = buildTable();
}

std::shared_ptr<TransLocale> GetLocale(const std::string& code) {
    for (auto& l : locales())
        if (l->code == code) return l;
    return nullptr;
}

std::shared_ptr<TransLocale> SetLocale(const std::string& code) {
    auto found = GetLocale(code);
    if (found) KES::Pack::TRANS().locale = found;
    return found;
}

void ToggleLocale(TransLocale& tl, bool val) {
    tl.available = val;
    CountEnabledLocales();
}

int CountEnabledLocales() {
    int n = 0;
    for (const auto& l : locales())
        n += l->available ? 1 : 0;
    KES::Pack::TRANS().locales_count_enabled = n;
    return n;
}

void DisableAllLocales(bool setPrefered) {
    // Writes the flags directly, without a recount: with `setPrefered` false the count and the
    // current locale keep their old values, and the caller has to recount.
    for (auto& l : locales())
        l->available = false;
    if (!setPrefered) return;
    auto preferred = GetLocale(UserLanguage2LocaleCode());
    if (!preferred) return;
    ToggleLocale(*preferred, true);
    KES::Pack::TRANS().locale = preferred;
}

std::string LocalesToString() {
    CountEnabledLocales();
    std::string joined;
    for (const auto& l : locales()) {
        if (!l->available) continue;
        if (!joined.empty()) joined += ",";
        joined += l->code;
    }
    return joined;
}

std::shared_ptr<TransLocale> FindNextLocale() {
    const auto& table = locales();
    const int n = CountEnabledLocales();
    if (n == 0) {
        platform::Log::error("NO HAY LOCALES DISPONIBLES ACTIVOS");
        platform::Log::error("NO SE HA eNCONTRADO UN LOCALE ADECUADO");
        return nullptr;
    }
    // Stays 0 when the current locale is unset or not an object of this table.
    std::size_t current = 0;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] == KES::Pack::TRANS().locale) current = i;
    std::shared_ptr<TransLocale> next;
    // Looks behind the current entry first, then wraps to the start. With ES (1) and EN (2)
    // enabled and EN current, entries 3 to 10 give nothing and the second loop finds ES. As n is
    // above 0, `next` is set by the end.
    if (n > 1)
        for (std::size_t i = current + 1; i < table.size() && !next; ++i)
            if (table[i]->available) next = table[i];
    for (std::size_t i = 0; i < table.size() && !next; ++i)
        if (table[i]->available) next = table[i];
    KES::Pack::TRANS().locale = next;
    platform::Log::message(std::to_string(n) + ":" + next->code);
    return next;
}

void Set_locales(const std::optional<std::string>& stored) {
    if (stored) {
        DisableAllLocales(false);
        std::istringstream codes(*stored);
        // Codes must match exactly, without trimming: "ES, EN" enables only ES, because " EN"
        // names no entry.
        for (std::string code; std::getline(codes, code, ',');)
            if (auto l = GetLocale(code)) l->available = true;
        // A stored list that enables nothing would pack every text to nothing.
        if (CountEnabledLocales() > 0) {
            FindNextLocale();
            return;
        }
        platform::Log::warning("AvailableLocales enables no locale: " + *stored);
    }
    DisableAllLocales(true);
}

std::string UserLanguage2LocaleCode() {
    using L = platform::SystemLanguage;
    switch (KES::Pack::USER().Language) {
    case L::Spanish:
        return "ES";
    case L::English:
        return "EN";
    case L::Portuguese:
        return "PR";
    case L::French:
        return "FR";
    case L::Italian:
        return "IT";
    case L::German:
        return "DE";
    case L::Russian:
        return "RU";
    case L::Arabic:
        return "AR";
    case L::Japanese:
        return "JA";
    case L::Chinese:
        return "ZH";
    default:
        return localeDefaultCode;
    }
}

// Differs from UserLanguage2LocaleCode beyond German: Russian, Arabic, Japanese and Chinese give
// "EN" here but have their own codes there.
std::string GetUserLangCode() {
    using L = platform::SystemLanguage;
    switch (KES::Pack::USER().Language) {
    case L::German:
        return "GR";
    case L::French:
        return "FR";
    case L::Italian:
        return "IT";
    case L::Portuguese:
        return "PR";
    case L::Spanish:
        return "ES";
    default:
        return "EN";
    }
}

} // namespace KES::TRANS_lib
