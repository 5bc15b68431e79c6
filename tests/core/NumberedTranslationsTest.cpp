// Numbered references in texts, resolving a record into a text, and the translators' lines.
#include "core/NumberedTranslations.h"
#include "core/AtlasTranslation.h"
#include "core/GV.h"
#include "core/TransHelper.h"
#include "core/TranslationList.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

namespace {
using namespace KES::TRANS_lib;
using KES::GV;

class NumberedTranslations : public atlas::test::FreshGlobals {};

TEST_F(NumberedTranslations, OnlyTheFirstAsteriskDecidesWhetherATextHasReferences) {
    // A reference is an asterisk whose next twelve characters read as one integer, sign and
    // surrounding spaces included. "*-00000000001" has a sign and eleven digits and counts; eleven
    // digits alone do not. With fourteen digits the first twelve suffice. A first asterisk that
    // fails ends the check, even when a good reference follows.
    const std::pair<const char*, bool> cases[] = {
        {"*000000000001", true},
        {"see *000000000001 here", true},
        {"*00000000001", false},
        {"*abc *000000000001", false},
        {"", false},
        {"no star", false},
        {"*-00000000001", true},
        {"* 0000000001 ", true},
        {"*99999999999999", true},
        {"*+-0000000001", false},
    };
    for (const auto& [text, has] : cases)
        EXPECT_EQ(HasTraslations(text), has) << text;
    // The largest signed 64-bit value is accepted, and one more is refused as overflow.
    EXPECT_TRUE(CheckIfIsNumeric(" 9223372036854775807 "));
    EXPECT_FALSE(CheckIfIsNumeric("9223372036854775808"));
    EXPECT_FALSE(CheckIfIsNumeric("12a"));
}

TEST_F(NumberedTranslations, TheRecordsTextInTheCodeReplacesTheReference) {
    ATLAS_Translation record("t_000000000005");
    record.trans_LA = "";
    record.trans_ES = "hueso";
    record.trans_EN = "bone";
    record.trans_PR = "osso";
    record.trans_FR = "os";
    record.trans_IT = "osso it";
    record.trans_GR = "Knochen";
    // German is stored under GR, so DE is an unknown code and falls back to English, as ZH does.
    // LA is known but its text is empty, and the empty text is used without a fallback, giving "a
    // , ".
    const std::pair<const char*, const char*> cases[] = {
        {"GR", "a Knochen, Knochen"}, {"FR", "a os, os"},           {"DE", "a bone, bone"}, {"LA", "a , "},
        {"ES", "a hueso, hueso"},     {"IT", "a osso it, osso it"}, {"ZH", "a bone, bone"},
    };
    for (const auto& [code, result] : cases) {
        // The result arrives three ways: the passed string is changed in place, the same text is
        // returned, and the record keeps it in val. The string is therefore built anew for each
        // code.
        std::string text = "a *000000000005, *000000000005";
        EXPECT_EQ(GetFinalTranslation(record, text, code), result) << code;
        EXPECT_EQ(text, result) << code;
        EXPECT_EQ(record.val, result) << code;
    }
    // Without a code, the user's language decides; German selects trans_GR.
    GV::get().USER.Language = platform::SystemLanguage::German;
    std::string text = "*000000000005";
    EXPECT_EQ(GetFinalTranslation(record, text, ""), "Knochen");
}

TEST_F(NumberedTranslations, ATextWithoutReferencesCompletesItsItemAtOnce) {
    auto job = std::make_shared<KES::TASK_lib::MultiTASK>("job");
    auto TI = job->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("text"));
    // The first asterisk is followed by letters, so the text counts as having no references and
    // its item is completed at once.
    std::string text = "*letters only here *000000000009";
    parseTRANSLATION_init(TI, text, KES::ENLACER_lib::Recipiente());
    EXPECT_TRUE(TI->ready);
    // The later reference is still asked for.
    EXPECT_EQ(job->Count, 2);
    ASSERT_NE(job->tasks[1], nullptr);
    EXPECT_EQ(job->tasks[1]->ITEM_ID, "t_000000000009");
}

TEST_F(NumberedTranslations, TranslatorsLinesAreEscapedAndListedOnce) {
    using namespace std::string_literals;
    // In the first case l'os becomes l''os and one backslash becomes two, while the double quotes
    // stay as they are.
    auto& list = GV::get().TRANS.toTranslateList;
    // Quotes are doubled; backslashes and NULs are escaped, so that a text ending in a backslash
    // cannot swallow its closing quote where the back-end reads backslash as an escape.
    const std::pair<std::string, std::string> cases[] = {
        {"#ES l'os ES##EN it's \\ \"x\" EN#",
         "INSERT INTO trans (es, en) VALUES ('l''os', 'it''s \\\\ \"x\"');"},
        {"#ESfin\\ES##ENa\0bEN#"s, "INSERT INTO trans (es, en) VALUES ('fin\\\\', 'a\\0b');"},
    };
    for (const auto& [packed, line] : cases) {
        SCOPED_TRACE(line);
        list.clear();
        TransHelper text(packed);
        WriteToTranslationList(text);
        // Written twice on purpose: the second identical line must not be added.
        WriteToTranslationList(text);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0], line);
    }
    // A bare reference or a text with only its Spanish part gives no line, so the one left by the
    // last case remains alone.
    WriteToTranslationList(TransHelper(std::string("*000000000001")));
    WriteToTranslationList(TransHelper(std::string("#ESsoloES#")));
    EXPECT_EQ(list.size(), 1u);
}

} // namespace
