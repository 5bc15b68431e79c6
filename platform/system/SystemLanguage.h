#pragma once
// The device's language. Member names travel on the wire as text, so they never change;
// new members go before Unknown.
#include <string_view>

namespace platform {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown
};

// The member's name, e.g. "Spanish"; never fails.
const char* systemLanguageName(SystemLanguage language);
// The member with exactly that name (case matters); Unknown when there is none.
SystemLanguage systemLanguageFromName(std::string_view name);
// From a POSIX locale such as "es_ES.UTF-8": by its language code. "C", "POSIX" and an empty
// locale mean English; a code of no member gives Unknown.
SystemLanguage languageFromLocale(std::string_view locale);
// The locale that decides messages: the first set of LC_ALL, LC_MESSAGES and LANG.
SystemLanguage languageFromEnvironment();

} // namespace platform
