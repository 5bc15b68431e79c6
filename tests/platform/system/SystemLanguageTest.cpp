/*
 * Checks how the system language is worked out from a locale string, from a name and from the
 * environment. A table of locale strings tests the parsing alone, without touching any variable.
 * The environment test then sets LC_ALL, LC_MESSAGES and LANG in different combinations and
 * compares the language reported. Since those variables belong to the whole process, its fixture
 * saves them before the test and restores them afterwards.
 */
#include "platform/system/SystemLanguage.h"
#include "platform/system/SystemInfo.h"
#include "support/platform/FreshPlatform.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using platform::SystemLanguage;

namespace {

struct LocaleCase {
    const char* locale;
    SystemLanguage expected;
};

class LanguageFromLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageFromLocaleTest, TheLanguageCodeDecides) {
    EXPECT_EQ(platform::languageFromLocale(GetParam().locale), GetParam().expected) << GetParam().locale;
}

// Only the code before the territory, encoding or modifier counts, and its case does not matter:
// "ES_mx" is Spanish. "C", "POSIX" and an empty string mean English. "eo" is a real code without a
// member of its own and gives Unknown, and so does "spanish", because a full name is not matched
// by its first letters.
INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageFromLocaleTest,
    ::testing::Values(
        LocaleCase{"es_ES.UTF-8", SystemLanguage::Spanish}, LocaleCase{"es", SystemLanguage::Spanish},
        LocaleCase{"ES_mx", SystemLanguage::Spanish}, LocaleCase{"en_US.UTF-8", SystemLanguage::English},
        LocaleCase{"pt_BR", SystemLanguage::Portuguese}, LocaleCase{"fr_FR@euro", SystemLanguage::French},
        LocaleCase{"it_IT", SystemLanguage::Italian}, LocaleCase{"de_DE.UTF-8", SystemLanguage::German},
        LocaleCase{"ru_RU.KOI8-R", SystemLanguage::Russian}, LocaleCase{"ar_EG", SystemLanguage::Arabic},
        LocaleCase{"ja_JP.eucJP", SystemLanguage::Japanese},
        LocaleCase{"zh_CN.UTF-8", SystemLanguage::Chinese}, LocaleCase{"zh_TW", SystemLanguage::Chinese},
        LocaleCase{"nb_NO", SystemLanguage::Norwegian}, LocaleCase{"C", SystemLanguage::English},
        LocaleCase{"C.UTF-8", SystemLanguage::English}, LocaleCase{"POSIX", SystemLanguage::English},
        LocaleCase{"", SystemLanguage::English}, LocaleCase{"eo", SystemLanguage::Unknown},
        LocaleCase{"xx_YY.UTF-8", SystemLanguage::Unknown}, LocaleCase{"spanish", SystemLanguage::Unknown}));

TEST(SystemLanguageNames, EveryMemberRoundTripsByItsExactName) {
    // The loop needs Unknown to be the last member and the values to run from 0 without gaps; a
    // member added after Unknown would not be tested.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
        auto language = static_cast<SystemLanguage>(i);
        EXPECT_EQ(platform::systemLanguageFromName(platform::systemLanguageName(language)), language) << i;
    }
    EXPECT_STREQ(platform::systemLanguageName(SystemLanguage::Spanish), "Spanish");
    EXPECT_STREQ(platform::systemLanguageName(SystemLanguage::Unknown), "Unknown");
    EXPECT_EQ(platform::systemLanguageFromName("English"), SystemLanguage::English);
    // Names are compared with their exact case, unlike the codes in a locale string.
    EXPECT_EQ(platform::systemLanguageFromName("english"), SystemLanguage::Unknown);
    EXPECT_EQ(platform::systemLanguageFromName("Klingon"), SystemLanguage::Unknown);
}

// Sets the three locale variables for one test and puts the old values back.
class LocaleEnvironment : public atlas::test::FreshPlatform {
  protected:
    // Listed in order of precedence, strongest first. The position is also the index used by put
    // and by saved_.
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    void SetUp() override {
        FreshPlatform::SetUp();
        for (int i = 0; i < 3; ++i) {
            const char* v = std::getenv(kNames[i]);
            // The text is copied because later changes to the environment may invalidate the
            // pointer from getenv. nullopt keeps an unset variable apart from one set to an empty
            // string.
            saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
        }
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i)
            put(i, saved_[i] ? saved_[i]->c_str() : nullptr);
        FreshPlatform::TearDown();
    }
    // A null value removes the variable, while "" leaves it set but empty; the cases below need
    // both.
    static void put(int i, const char* value) {
        if (value)
            ::setenv(kNames[i], value, 1);
        else
            ::unsetenv(kNames[i]);
    }

  private:
    std::optional<std::string> saved_[3];
};

TEST_F(LocaleEnvironment, TheFirstSetVariableDecidesUnlessOverridden) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        SystemLanguage expected;
    };
    // The second row shows that an empty LC_ALL is passed over like an unset one. With nothing set
    // the answer is English, but a locale with an unlisted code gives Unknown and does not fall
    // back to English.
    const Case cases[] = {
        {"es_ES.UTF-8", "fr_FR", "de_DE", SystemLanguage::Spanish},
        {"", "fr_FR", "de_DE", SystemLanguage::French},
        {nullptr, nullptr, "de_DE", SystemLanguage::German},
        {nullptr, nullptr, nullptr, SystemLanguage::English},
        {nullptr, nullptr, "tlh_XX", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        put(0, c.all);
        put(1, c.messages);
        put(2, c.lang);
        // Nothing is reset between the rows, so the environment has to be read afresh on each
        // call.
        EXPECT_EQ(platform::SystemInfo::systemLanguage(), c.expected);
    }
    platform::SystemInfo::setSystemLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(platform::SystemInfo::systemLanguage(), SystemLanguage::Japanese);
    platform::SystemInfo::reset();
    // With the override gone the environment decides again. It still holds the last row, where
    // only LANG is set, to "tlh_XX", hence Unknown.
    EXPECT_EQ(platform::SystemInfo::systemLanguage(), SystemLanguage::Unknown);
}

} // namespace
