/*
 * Maps languages to names and locale codes through one table that serves both directions.
 * languageFromEnvironment() picks a locale string, languageFromLocale() cuts it down to its
 * language code, and the table turns that code into a member. The lookups scan from the front and
 * share no mutable state.
 */
#include "platform/system/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

namespace platform {
namespace {
struct Entry {
    SystemLanguage language;
    const char* name;
    // Slots without a code are null pointers, not empty strings, so a reader must test them before
    // comparing.
    std::array<const char*, 4> codes; // ISO 639 codes, old ones included; unused slots empty
};

using L = SystemLanguage;
// Each member has one row; a new member without one would be named "Unknown" and could not be
// found by name. ChineseSimplified and ChineseTraditional have no codes, so a locale never yields
// them: "zh_TW.UTF-8" gives Chinese, and the two are reached by name only.
constexpr Entry kLanguages[] = {
    {L::Afrikaans, "Afrikaans", {"af"}},
    {L::Arabic, "Arabic", {"ar"}},
    {L::Basque, "Basque", {"eu"}},
    {L::Belarusian, "Belarusian", {"be"}},
    {L::Bulgarian, "Bulgarian", {"bg"}},
    {L::Catalan, "Catalan", {"ca"}},
    {L::Chinese, "Chinese", {"zh"}},
    {L::Czech, "Czech", {"cs"}},
    {L::Danish, "Danish", {"da"}},
    {L::Dutch, "Dutch", {"nl"}},
    {L::English, "English", {"en"}},
    {L::Estonian, "Estonian", {"et"}},
    {L::Faroese, "Faroese", {"fo"}},
    {L::Finnish, "Finnish", {"fi"}},
    {L::French, "French", {"fr"}},
    {L::German, "German", {"de"}},
    {L::Greek, "Greek", {"el"}},
    {L::Hebrew, "Hebrew", {"he", "iw"}},
    {L::Hungarian, "Hungarian", {"hu"}},
    {L::Icelandic, "Icelandic", {"is"}},
    {L::Indonesian, "Indonesian", {"id", "in"}},
    {L::Italian, "Italian", {"it"}},
    {L::Japanese, "Japanese", {"ja"}},
    {L::Korean, "Korean", {"ko"}},
    {L::Latvian, "Latvian", {"lv"}},
    {L::Lithuanian, "Lithuanian", {"lt"}},
    {L::Norwegian, "Norwegian", {"no", "nb", "nn"}},
    {L::Polish, "Polish", {"pl"}},
    {L::Portuguese, "Portuguese", {"pt"}},
    {L::Romanian, "Romanian", {"ro"}},
    {L::Russian, "Russian", {"ru"}},
    {L::SerboCroatian, "SerboCroatian", {"sh", "sr", "hr", "bs"}},
    {L::Slovak, "Slovak", {"sk"}},
    {L::Slovenian, "Slovenian", {"sl"}},
    {L::Spanish, "Spanish", {"es"}},
    {L::Swedish, "Swedish", {"sv"}},
    {L::Thai, "Thai", {"th"}},
    {L::Turkish, "Turkish", {"tr"}},
    {L::Ukrainian, "Ukrainian", {"uk"}},
    {L::Vietnamese, "Vietnamese", {"vi"}},
    {L::ChineseSimplified, "ChineseSimplified", {}},
    {L::ChineseTraditional, "ChineseTraditional", {}},
    {L::Hindi, "Hindi", {"hi"}},
    {L::Unknown, "Unknown", {}},
};

// The language part of "ll_CC.charset@modifier", lower case.
std::string languageCode(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        // The first separator ends the code: "pt_BR.UTF-8" and "pt-BR" both give "pt". A locale
        // that begins with a separator gives an empty code.
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        // The cast to unsigned char is needed because tolower() is undefined for negative values
        // other than EOF.
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return code;
}
} // namespace

const char* systemLanguageName(SystemLanguage language) {
    for (const Entry& e : kLanguages) {
        if (e.language == language) return e.name;
    }
    return "Unknown";
}

SystemLanguage systemLanguageFromName(std::string_view name) {
    for (const Entry& e : kLanguages) {
        if (name == e.name) return e.language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage languageFromLocale(std::string_view locale) {
    std::string code = languageCode(locale);
    // Tested on the shortened, lower-case code, so "C.UTF-8" becomes "c" and counts as English as
    // well.
    if (code.empty() || code == "c" || code == "posix") return SystemLanguage::English;
    for (const Entry& e : kLanguages) {
        for (const char* c : e.codes) {
            // The null test must come first, since comparing a std::string with a null pointer is
            // undefined.
            if (c && code == c) return e.language;
        }
    }
    return SystemLanguage::Unknown;
}

SystemLanguage languageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable set to an empty string is passed over like an unset one. The first non-empty
        // one decides alone: with LC_ALL=xx the result is Unknown even if LANG is "es_ES.UTF-8".
        if (const char* value = std::getenv(name); value && *value) return languageFromLocale(value);
    }
    return SystemLanguage::English;
}

} // namespace platform
