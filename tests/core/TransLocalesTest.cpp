// The locale table: the editing locale walk, the stored list and the user's codes.
#include "core/TransLocales.h"
#include "core/GV.h"
#include "core/TransHelper.h"
#include "platform/base/LogCapture.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

namespace {
using namespace KES::TRANS_lib;
using KES::GV;
using platform::LogLevel;
using platform::SystemLanguage;

class TransLocalesTest : public atlas::test::FreshGlobals {};

TEST_F(TransLocalesTest, FindNextLocaleWalksTheEnabledLocalesAndWraps) {
    platform::LogCapture log;
    SetLocale("ES");
    EXPECT_EQ(FindNextLocale()->code, "EN");
    EXPECT_EQ(log.count(LogLevel::Message, "2:EN"), 1);
    EXPECT_EQ(FindNextLocale()->code, "ES");
    // This switches off the current editing locale; the walk must still move on to EN, the only
    // one left.
    ToggleLocale(*GetLocale("ES"), false);
    EXPECT_EQ(FindNextLocale()->code, "EN");
    EXPECT_EQ(log.count(LogLevel::Message, "1:EN"), 1);
    ToggleLocale(*GetLocale("EN"), false);
    // With none enabled the result is null, yet the editing locale stays EN, so GV's locale
    // pointer is not cleared.
    EXPECT_EQ(FindNextLocale(), nullptr);
    EXPECT_EQ(GV::get().TRANS.locale->code, "EN");
    EXPECT_EQ(log.count(LogLevel::Error, "NO HAY LOCALES DISPONIBLES ACTIVOS"), 1);
}

TEST_F(TransLocalesTest, LocalesToStringJoinsTheEnabledCodes) {
    EXPECT_EQ(LocalesToString(), "ES,EN");
    ToggleLocale(*GetLocale("ES"), false);
    EXPECT_EQ(LocalesToString(), "EN");
    EXPECT_EQ(GV::get().TRANS.locales_count_enabled, 1);
}

TEST_F(TransLocalesTest, DisableAllLocalesWithThePreferredOneKeepsOnlyTheUsersLocale) {
    GV::get().USER.Language = SystemLanguage::English;
    // The kept locale comes from USER.Language, so that has to be set first. The editing locale
    // moves to it as well, and the ES section is dropped on packing because ES is now disabled.
    DisableAllLocales(true);
    EXPECT_EQ(LocalesToString(), "EN");
    EXPECT_EQ(GV::get().TRANS.locale->code, "EN");
    TransHelper t(std::string("#ESHolaES##ENHelloEN#"));
    EXPECT_EQ(t.TransMsg, "Hello");
    EXPECT_EQ(t.FullMsg(), "#ENHelloEN#");
}

struct StoredCase {
    // No value stands for an absent list and "" for an empty one; both end with the user's own
    // locale enabled.
    std::optional<std::string> stored;
    SystemLanguage user;
    const char* enabled;
    const char* editing;
};

TEST_F(TransLocalesTest, TheStoredListEnablesItsCodesAndNeverNone) {
    // Unknown codes are skipped: "FR,XX,DE" enables FR and DE, and the first of them becomes the
    // editing locale. When nothing usable is left, as with "XX,YY", the user's locale is enabled,
    // DE for a German user.
    const StoredCase cases[] = {
        {std::string("ES,EN"), SystemLanguage::Spanish, "ES,EN", "ES"},
        {std::string("FR,XX,DE"), SystemLanguage::Spanish, "FR,DE", "FR"},
        {std::nullopt, SystemLanguage::Spanish, "ES", "ES"},
        {std::string(""), SystemLanguage::Spanish, "ES", "ES"},
        {std::string("XX,YY"), SystemLanguage::German, "DE", "DE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("absent"));
        ResetLocales();
        GV::Rebuild();
        // Set after Rebuild, and before Set_locales, which falls back on it.
        GV::get().USER.Language = c.user;
        Set_locales(c.stored);
        EXPECT_EQ(LocalesToString(), c.enabled);
        EXPECT_EQ(GV::get().TRANS.locale->code, c.editing);
    }
}

TEST_F(TransLocalesTest, TheUsersCodesDifferForGerman) {
    // The columns are language, locale-table code and record code. The codes part for German, DE
    // against GR, and also for Russian and Chinese, where the record code is EN. ChineseSimplified
    // gets EN in both, unlike Chinese.
    const std::tuple<SystemLanguage, const char*, const char*> cases[] = {
        {SystemLanguage::German, "DE", "GR"},
        {SystemLanguage::Spanish, "ES", "ES"},
        {SystemLanguage::Portuguese, "PR", "PR"},
        {SystemLanguage::Russian, "RU", "EN"},
        {SystemLanguage::ChineseSimplified, "EN", "EN"},
        {SystemLanguage::Chinese, "ZH", "EN"},
        {SystemLanguage::Unknown, "EN", "EN"},
    };
    for (const auto& [language, locale, record] : cases) {
        GV::get().USER.Language = language;
        EXPECT_EQ(UserLanguage2LocaleCode(), locale) << platform::systemLanguageName(language);
        EXPECT_EQ(GetUserLangCode(), record) << platform::systemLanguageName(language);
    }
}

} // namespace
