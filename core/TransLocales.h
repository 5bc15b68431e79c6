#pragma once
// The locale table (eleven locales in a fixed order, Spanish and English enabled at start), the
// current editing locale of GV.TRANS and the user's locale derived from the user's language.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KES::TRANS_lib {

struct TransLocale {
    std::string code;
    std::string langname;
    bool available = false;
};

inline const std::string localeDefaultCode = "EN";

// The table, built on first use.
std::vector<std::shared_ptr<TransLocale>>& locales();
// Rebuilds the table as at start (fresh state for tests).
void ResetLocales();
// The first entry whose code equals `code`, or nullptr.
std::shared_ptr<TransLocale> GetLocale(const std::string& code);
// Makes that entry the current editing locale; nullptr (and no change) when absent.
std::shared_ptr<TransLocale> SetLocale(const std::string& code);
void ToggleLocale(TransLocale& tl, bool val);
// Counts the enabled locales into GV.TRANS.locales_count_enabled.
int CountEnabledLocales();
// Disables every locale; with `setPrefered` enables the user's locale and makes it current.
void DisableAllLocales(bool setPrefered);
// The enabled codes in table order joined by ",".
std::string LocalesToString();
// The next enabled locale after the current one (wrapping) becomes current; nullptr, with two
// logged errors and no change, when none is enabled.
std::shared_ptr<TransLocale> FindNextLocale();
// Restores the enabled locales from a stored "AvailableLocales" value. Without a value, or when
// no stored code names a locale of the table, only the user's locale is enabled.
void Set_locales(const std::optional<std::string>& stored);
// The locale code of the user's language ("EN" for a language without a locale).
std::string UserLanguage2LocaleCode();
// The translation-record code of the user's language: German is "GR" there.
std::string GetUserLangCode();

} // namespace KES::TRANS_lib
