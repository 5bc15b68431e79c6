// Multi-language texts: packing, unpacking, the display fallbacks, the editable message with its
// marker filter, completeness, and malformed packed texts.
#include "core/TransHelper.h"
#include "core/GV.h"
#include "platform/base/LogCapture.h"
#include "platform/gui/GuiStyle.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {
using KES::GV;
using KES::TRANS_lib::GetLocale;
using KES::TRANS_lib::TransHelper;
using platform::SystemLanguage;

// Tests here write process-wide state, the user language in GV and the editing locale, and rely on
// the base fixture to begin each one with ES and EN enabled, ES first.
class TransHelperTest : public atlas::test::FreshGlobals {};

struct PackCase {
    const char* packed;
    SystemLanguage user;
    const char* shown;
    const char* repacked;
};

TEST_F(TransHelperTest, PackedTextsShowAndRepackAsExpected) {
    // A section is "#" and the code, the message, then the code and "#". A Spanish user without an
    // ES section gets the English text as it is; an English user given only Spanish gets "[ES]
    // Hola". Repacking follows the locale table's order, not the text's. In "#ES#" the two markers
    // would share one "ES", so no section is found. The byte escapes are split over several
    // literals because the letters after them, such as "b" or "E", are hex digits and would join
    // the escape.
    const PackCase cases[] = {
        {"#ESHolaES##ENHelloEN#", SystemLanguage::Spanish, "Hola", "#ESHolaES##ENHelloEN#"},
        {"#ESHolaES##ENHelloEN#", SystemLanguage::English, "Hello", "#ESHolaES##ENHelloEN#"},
        {"#ENHelloEN#", SystemLanguage::Spanish, "Hello", "#ENHelloEN#"},
        {"#ESHolaES#", SystemLanguage::English, "[ES] Hola", "#ESHolaES#"},
        {"#ESES#", SystemLanguage::Spanish, "", ""},
        {"#ENHelloEN##ESHolaES#", SystemLanguage::Spanish, "Hola", "#ESHolaES##ENHelloEN#"},
        // Messages of "#" only (a new table's headers) are not taken for markers.
        {"#ES####ES##EN####EN#", SystemLanguage::English, "####", "#ES####ES##EN####EN#"},
        // A disabled locale's section is read, then dropped when packed again.
        {"#FRBonjourFR##ENHelloEN#", SystemLanguage::French, "Bonjour", "#ENHelloEN#"},
        {"plain text", SystemLanguage::Spanish, "", ""},
        {"", SystemLanguage::Spanish, "", ""},
        // Blanks are a message; text around sections is ignored.
        {"xx#ES  ES#yy#ENHiEN#", SystemLanguage::Spanish, "  ", "#ES  ES##ENHiEN#"},
        // Malformed: a closing marker before its opening one, an unknown code, unbalanced markers.
        {"ES##ESHola", SystemLanguage::Spanish, "", ""},
        {"#XXhuhXX##ENHiEN#", SystemLanguage::Spanish, "Hi", "#ENHiEN#"},
        {"#ES#", SystemLanguage::Spanish, "", ""},
        {"#ESHola#ENHelloEN#", SystemLanguage::English, "Hello", "#ENHelloEN#"},
        // Invalid UTF-8 inside a section travels as it is.
        {"#ES\xff\xfe"
         "bad\xc3"
         "ES##ENokEN#",
         SystemLanguage::Spanish,
         "\xff\xfe"
         "bad\xc3",
         "#ES\xff\xfe"
         "bad\xc3"
         "ES##ENokEN#"},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.packed);
        GV::get().USER.Language = c.user;
        TransHelper t(std::string(c.packed));
        EXPECT_EQ(t.TransMsg, c.shown);
        EXPECT_EQ(t.FullMsg(), c.repacked);
    }
}

// A stored text whose messages begin with "#" (fixtures/packed/leading-hash.txt) reads whole.
TEST_F(TransHelperTest, MessagesThatBeginWithAHashReadBackWhole) {
    std::ifstream in(std::string(ATLAS_SOURCE_DIR) + "/tests/core/fixtures/packed/leading-hash.txt");
    std::ostringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    GV::get().USER.Language = SystemLanguage::Spanish;
    TransHelper t(text.str());
    EXPECT_EQ(t.TransMsg, "#anatomia");
    // Such a section opens as "#EN#anatomy", and the "EN#" inside that opening looks like a
    // closing marker; the message survives only if the closing one is searched for past the
    // opening.
    EXPECT_EQ(t.GetMsg_from_Infos(GetLocale("EN")), std::optional<std::string>("#anatomy"));
    EXPECT_EQ(t.FullMsg(), text.str());
}

TEST_F(TransHelperTest, RecordsHoldNoneForAbsentSectionsAndEmptyForEmptyOnes) {
    TransHelper t(std::string("#ESES##ENHelloEN#"));
    // One record for each locale in the table, enabled or not: ES, EN and the nine codes below. A
    // locale added to the table changes this number.
    ASSERT_EQ(t.Infos().size(), 11u);
    // The difference between "" and none matters to the display: an empty record for the user's
    // language shows "", while an absent one falls back to another language.
    EXPECT_EQ(t.GetMsg_from_Infos(GetLocale("ES")), std::optional<std::string>(""));
    EXPECT_EQ(t.GetMsg_from_Infos(GetLocale("EN")), std::optional<std::string>("Hello"));
    for (const char* code : {"LA", "PR", "FR", "IT", "DE", "RU", "AR", "JA", "ZH"})
        EXPECT_EQ(t.GetMsg_from_Infos(GetLocale(code)), std::nullopt) << code;
}

// The records are cut out of the text last set, however often it is set before they are read.
TEST_F(TransHelperTest, ATextSetAgainIsReadFromItsNewSections) {
    KES::TRANS_lib::SetLocale("ES");
    TransHelper t(std::string("#ESunoES##ENoneEN#"));
    EXPECT_EQ(t.EditableMsg(), "uno");
    // Nothing is read between these two sets, so "dos" must not surface, and EN, absent from the
    // last text, must end as none instead of keeping "one".
    t.FullMsg(std::string("#ESdosES#"));
    t.FullMsg(std::string("#EStresES##FRtroisFR#"));
    EXPECT_EQ(t.EditableMsg(), "tres");
    EXPECT_EQ(t.GetMsg_from_Infos(GetLocale("EN")), std::nullopt);
    EXPECT_EQ(t.GetMsg_from_Infos(GetLocale("FR")), std::optional<std::string>("trois"));
    t.FullMsg(std::string("plain"));
    // This read gives the editing locale ES an empty record, which is why the next check expects
    // "" and not none, although "plain" has no sections.
    EXPECT_EQ(t.EditableMsg(), "");
    EXPECT_EQ(t.GetMsg_from_Infos(GetLocale("ES")), std::optional<std::string>(""));
}

TEST_F(TransHelperTest, ANoneTextIsLoggedAndTakenAsEmpty) {
    platform::LogCapture log;
    TransHelper t(std::nullopt);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "value = null"), 1);
    EXPECT_EQ(t.FullMsg(), "");
    EXPECT_EQ(t.TransMsg, "");
}

TEST_F(TransHelperTest, SetAllMsgFillsEveryEnabledLocale) {
    TransHelper t(std::string("#FRSalutFR#"));
    t.SetAllMsg("Hi");
    EXPECT_EQ(t.TransMsg, "Hi");
    // fullmsg already holds the repacked text without a FullMsg() call. FR is not enabled, so its
    // section is left out here while its record keeps "Salut".
    EXPECT_EQ(t.fullmsg, "#ESHiES##ENHiEN#");
    EXPECT_EQ(t.GetMsg_from_Infos(GetLocale("FR")), std::optional<std::string>("Salut"));
}

TEST_F(TransHelperTest, ANumberedReferenceGoesIntoEveryEnabledLocale) {
    // Text without markers normally yields no sections; a "*" followed by twelve digits is the
    // exception and is written into ES and EN alike.
    TransHelper t(std::string("*000000000123"));
    EXPECT_EQ(t.FullMsg(), "#ES*000000000123ES##EN*000000000123EN#");
    EXPECT_EQ(t.TransMsg, "*000000000123");
    // Twelve digits but one letter: plain text.
    TransHelper notOne(std::string("*00000000012x"));
    EXPECT_EQ(notOne.FullMsg(), "");
}

TEST_F(TransHelperTest, AReferenceInTheEditingLocalesSectionIsCopiedToAllEnabledLocales) {
    KES::TRANS_lib::SetLocale("EN");
    // The first section runs from "#EN" to the first "EN#", giving "x*000000000001x". The second
    // EN section, though a whole reference, is not read and disappears on repacking.
    TransHelper t(std::string("#ENx*000000000001xEN##EN*000000000001EN#"));
    // The first EN section is what the reader sees; it is not a whole reference, so nothing moves.
    EXPECT_EQ(t.FullMsg(), "#ENx*000000000001xEN#");
    TransHelper ref(std::string("#EN*000000000001EN#"));
    EXPECT_EQ(ref.FullMsg(), "#ES*000000000001ES##EN*000000000001EN#");
}

struct GuiRefCase {
    const char* text;
    const char* shown;
};

TEST_F(TransHelperTest, GuiTextReferencesShowTheTableEntryOnlyWithinTheTable) {
    auto& table = GV::get().TRANS.ATArr;
    table.assign(2000, nullptr);
    for (int i : {0, 45, 1999}) {
        table[i] = std::make_shared<KES::TRANS_lib::ATLAS_Translation>("GUITRANS*" + std::to_string(i));
        table[i]->val = "entry " + std::to_string(i);
    }
    // "*AT0045" is read as decimal 45. Index 2000 is one past the end of the table, the
    // twenty-digit number does not fit in 64 bits, and slot 46 is null; each gives "". So does a
    // reference with no digits or with a trailing letter.
    const GuiRefCase cases[] = {
        {"*AT45", "entry 45"}, {"*AT0045", "entry 45"},
        {"*AT0", "entry 0"},   {"*AT1999", "entry 1999"},
        {"*AT2000", ""},       {"*AT99999999999999999999", ""},
        {"*AT46", ""},         {"*AT", ""},
        {"*AT4x", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TransHelper t(std::string(c.text));
        EXPECT_EQ(t.TransMsg, c.shown);
    }
    // A later text keeps showing the entry.
    TransHelper t(std::string("*AT45"));
    // The table index is held apart from the packed text, in AT_reference, so setting a new packed
    // text leaves it in force and "other" is not shown.
    t.FullMsg(std::string("#ENotherEN#"));
    EXPECT_EQ(t.TransMsg, "entry 45");
}

struct EditCase {
    const char* typed;
    const char* stored;
};

TEST_F(TransHelperTest, TypedSectionMarkersAreRemovedUntilNoneIsLeft) {
    // Removing one marker can join the text around it into another, so removal repeats until none
    // is found. "EEN#N#" loses the inner "EN#", becomes "EN#", and ends empty; "#E#ENSS" loses
    // "#EN", becomes "#ESS", and ends as "S". Markers of a disabled locale such as LA go as well,
    // but a lone "#" stays.
    const EditCase cases[] = {
        {"abc#ENdef", "abcdef"},
        {"EEN#N#", ""},
        {"#E#ENSS", "S"},
        {"a#EEN#SN#b", "aN#b"},
        {"no markers # here", "no markers # here"},
        {"#LAlatinLA#", "latin"},
        {"#anatomia", "#anatomia"},
        {"#", "#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TransHelper t(std::string("#ESHolaES##ENHelloEN#"));
        t.EditableMsg();
        // No editing locale is chosen in this test, so the typed text goes to the one the fixture
        // starts with, EN, as the round trip below confirms.
        t.EditableMsg(std::string(c.typed));
        EXPECT_EQ(t.EditableMsg(), c.stored);
        // Whatever was typed, the English section packs back whole.
        const std::string stored = c.stored;
        // An empty message is not packed, so reading the text back finds no EN section: none is
        // expected, not "".
        const auto expected = stored.empty() ? std::nullopt : std::optional<std::string>(stored);
        EXPECT_EQ(TransHelper(t.FullMsg()).GetMsg_from_Infos(GetLocale("EN")), expected);
    }
}

TEST_F(TransHelperTest, EditingChangesOnlyTheEditingLocaleAndRefreshesTheDisplay) {
    GV::get().USER.Language = SystemLanguage::English;
    TransHelper t(std::string("#ESHolaES##ENHelloEN#"));
    KES::TRANS_lib::SetLocale("ES");
    EXPECT_EQ(t.EditableMsg(), "Hola");
    t.EditableMsg(std::string("Buenas"));
    EXPECT_EQ(t.TransMsg, "Hello");
    KES::TRANS_lib::SetLocale("EN");
    EXPECT_EQ(t.EditableMsg(), "Hello");
    t.EditableMsg(std::string("Hi"));
    EXPECT_EQ(t.TransMsg, "Hi");
    EXPECT_EQ(t.FullMsg(), "#ESBuenasES##ENHiEN#");
    // A locale without a section starts empty.
    TransHelper fresh;
    KES::TRANS_lib::SetLocale("ES");
    EXPECT_EQ(fresh.EditableMsg(), "");
}

struct CompleteCase {
    const char* packed;
    bool complete;
};

TEST_F(TransHelperTest, CompleteWhenAllOrNoneOfTheEnabledLanguagesAreFilled) {
    // A blank message counts as unfilled: with ES filled and EN holding two spaces the text is
    // incomplete, and with both blank it is complete, as none is filled. The empty FR section has
    // no effect because FR is not enabled.
    const CompleteCase cases[] = {
        {"#ESHolaES#", false},           {"#ESHolaES##EN  EN#", false},
        {"#ES ES##EN EN#", true},        {"", true},
        {"#ESHolaES##ENHelloEN#", true}, {"#ESHolaES##ENHelloEN##FRFR#", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packed);
        EXPECT_EQ(TransHelper(std::string(c.packed)).isComplete(), c.complete);
    }
    EXPECT_TRUE(TransHelper().isComplete());
}

TEST_F(TransHelperTest, GetFullMsgWritesEveryNonBlankRecordEnabledOrNot) {
    TransHelper t(std::string("#FRBonjourFR##ES  ES##ENHelloEN#"));
    // Unlike FullMsg(), which drops disabled locales but keeps blanks, this drops the blank ES
    // record and keeps the disabled FR. The order is the table's, so EN comes before FR.
    EXPECT_EQ(t.GetFullMsg(), "#ENHelloEN##FRBonjourFR#");
}

TEST_F(TransHelperTest, WithNoLocaleEnabledPackingKeepsEverySection) {
    // Passing false leaves no locale enabled at all. Packing then stops filtering by enabled
    // locales; otherwise both sections would be lost.
    KES::TRANS_lib::DisableAllLocales(false);
    TransHelper t(std::string("#ESHolaES##ENHelloEN#"));
    EXPECT_EQ(t.FullMsg(), "#ESHolaES##ENHelloEN#");
}

TEST_F(TransHelperTest, CalcMaxHeightMeasuresTheEditableMessage) {
    platform::GuiStyle style;
    style.fontSize = 10;
    style.wordWrap = true;
    TransHelper t(std::string("#ENHelloEN#"));
    KES::TRANS_lib::SetLocale("EN");
    // Without this check the equality below would also hold if both heights were zero.
    EXPECT_GT(t.CalcMaxHeight(style, 200), 0.0f);
    EXPECT_EQ(t.CalcMaxHeight(style, 200), style.calcHeight(platform::GuiContent("Hello"), 200));
}

struct ShownChangeCase {
    const char* what;
    const char* text;
    // Runs once the text is set but before it is first shown; change runs after it has been shown
    // twice. std::function is needed because some of the lambdas capture locals.
    std::function<void(TransHelper&)> before;
    const char* shownBefore;
    std::function<void(TransHelper&)> change;
    const char* shownAfter;
};

// The display text is kept between frames; each way a text, its language or its table entry
// can change must show at once.
TEST_F(TransHelperTest, TheDisplayTextFollowsEveryChange) {
    using KES::TRANS_lib::ATLAS_Translation;
    auto& table = GV::get().TRANS.ATArr;
    const auto entry = [&table](const char* val) {
        table[45] = std::make_shared<ATLAS_Translation>("GUITRANS*45");
        table[45]->val = val;
    };
    const auto none = [](TransHelper&) {};
    const auto en = [] { return GetLocale("EN"); };
    const char* both = "#ESHolaES##ENHelloEN#";
    // In "locale table rebuilt", SetMsg has changed the record but not the packed text, so after
    // ResetLocales the sections are cut from that text again and "Hello" returns.
    const ShownChangeCase cases[] = {
        {"user language", both, none, "Hello",
         [](TransHelper&) { GV::get().USER.Language = SystemLanguage::Spanish; }, "Hola"},
        {"SetMsg", both, none, "Hello", [&](TransHelper& t) { t.SetMsg(en(), "Hi"); }, "Hi"},
        {"EditableMsg", both, none, "Hello",
         [](TransHelper& t) {
             KES::TRANS_lib::SetLocale("EN");
             t.EditableMsg(std::string("Hi"));
         },
         "Hi"},
        // Reading the editable message gives the editing locale an empty record.
        {"EditableMsg read", "#ESHolaES#", none, "[ES] Hola",
         [](TransHelper& t) {
             KES::TRANS_lib::SetLocale("EN");
             (void)t.EditableMsg();
         },
         ""},
        {"SetAllMsg", both, none, "Hello", [](TransHelper& t) { t.SetAllMsg("Same"); }, "Same"},
        {"FullMsg", both, none, "Hello", [](TransHelper& t) { t.FullMsg(std::string("#ENByeEN#")); }, "Bye"},
        {"fullmsg written", both, none, "Hello", [](TransHelper& t) { t.fullmsg = "#ENByeEN#"; }, "Bye"},
        {"record written after showing", both, none, "Hello",
         [&](TransHelper& t) { t.GetInfo(en())->msg = "Hi"; }, "Hi"},
        {"locale table rebuilt", both, [&](TransHelper& t) { t.SetMsg(en(), "Hi"); }, "Hi",
         [](TransHelper&) { KES::TRANS_lib::ResetLocales(); }, "Hello"},
        {"table entry replaced", "*AT45", [&](TransHelper&) { entry("first"); }, "first",
         [&](TransHelper&) { entry("second"); }, "second"},
        {"table entry edited", "*AT45", [&](TransHelper&) { entry("first"); }, "first",
         [&](TransHelper&) { table[45]->val = "second"; }, "second"},
        {"table entry removed", "*AT45", [&](TransHelper&) { entry("first"); }, "first",
         [&](TransHelper&) { table[45] = nullptr; }, ""},
        {"reference written", "#ENHelloEN#", [&](TransHelper&) { entry("first"); }, "Hello",
         [](TransHelper& t) { t.AT_reference = 45; }, "first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier cases change the locale table, the editing locale, the language and the entries,
        // so all four are put back before the text is built.
        KES::TRANS_lib::ResetLocales();
        KES::TRANS_lib::SetLocale("ES");
        GV::get().USER.Language = SystemLanguage::English;
        table.assign(2000, nullptr);
        TransHelper t{std::string(c.text)};
        c.before(t);
        EXPECT_EQ(t.GetTransMsg(), c.shownBefore);
        EXPECT_EQ(t.GetTransMsg(), c.shownBefore);
        c.change(t);
        EXPECT_EQ(t.GetTransMsg(), c.shownAfter);
    }
    // A record lent out before the text is first shown may be written after.
    KES::TRANS_lib::ResetLocales();
    // Braces are needed: with parentheses this would declare a function t taking a std::string
    // named both.
    TransHelper t{std::string(both)};
    auto* record = t.GetInfo(en());
    EXPECT_EQ(t.GetTransMsg(), "Hello");
    // The write goes through a pointer taken before the first display, so no call on the helper
    // announces it; GetTransMsg has to notice the changed record itself.
    record->msg = "Hi";
    EXPECT_EQ(t.GetTransMsg(), "Hi");
}

} // namespace
