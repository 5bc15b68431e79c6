// The GUI text table filled from the built-in GUI text pack.
#include "gui/GuiTextPack.h"
#include "core/GV.h"
#include "core/GuiTextTable.h"
#include "core/TRANSLATIONS_Script.h"
#include "core/TransHelper.h"
#include "platform/base/LogCapture.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

namespace {
using KES::GV;
using KES::TRANS_lib::GuiText;
using platform::SystemLanguage;

class GuiTextPack : public atlas::test::FreshGlobals {};

const char* kPack = R"(<TransPack><Items>
  <Item><i>5</i><ES>Hola</ES><EN>Hello</EN></Item>
  <Item><i>2000</i><ES>fuera</ES><EN>out</EN></Item>
  <Item><i>-1</i><ES>fuera</ES><EN>out</EN></Item>
  <Item><i>99999999999</i><ES>fuera</ES><EN>out</EN></Item>
  <Item><i>7x</i><ES>fuera</ES><EN>out</EN></Item>
  <Item><ES>sin indice</ES><EN>no index</EN></Item>
  <Item><i>6</i><EN>only English</EN></Item>
  <Item><i>1999</i><ES>Último</ES><EN>Last</EN></Item>
</Items></TransPack>)";

TEST_F(GuiTextPack, EntriesTakeTheUsersLanguageAndBadIndexesAreSkipped) {
    for (const auto& [language, five, last] : {std::tuple{SystemLanguage::English, "Hello", "Last"},
                                               std::tuple{SystemLanguage::Spanish, "Hola", "Último"}}) {
        GV::get().USER.Language = language;
        platform::LogCapture log;
        KES::TRANS_lib::GENERATE_GUI_TRANSLATIONS();
        EXPECT_EQ(KES::GUI_lib::DeserializeTRANSPACK(std::string(kPack)), 2);
        EXPECT_EQ(log.count(platform::LogLevel::Error, "GUI text pack: item skipped"), 6);
        EXPECT_EQ(GuiText(5), five);
        EXPECT_EQ(GuiText(1999), last);
        EXPECT_EQ(GV::get().TRANS.ATArr[5]->ID(), "GUITRANS*5");
        EXPECT_EQ(GV::get().TRANS.ATArr[5]->trans_ES, "Hola");
        EXPECT_EQ(GuiText(6), "");
        EXPECT_EQ(GuiText(2000), "");
    }
}

TEST_F(GuiTextPack, AnUnreadablePackFillsNothing) {
    platform::LogCapture log;
    KES::TRANS_lib::GENERATE_GUI_TRANSLATIONS();
    EXPECT_EQ(KES::GUI_lib::DeserializeTRANSPACK(std::string("<TransPack><Items><Item>")), 0);
    EXPECT_EQ(KES::GUI_lib::DeserializeTRANSPACK(std::nullopt), 0);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "GUI text pack unreadable"), 1);
}

TEST_F(GuiTextPack, EachLoadBuildsANewTableAndAReferenceShowsItsEntry) {
    TRANSLATIONS_Script loader;
    loader.TransPack = std::string(kPack);
    auto MT = std::make_shared<KES::TASK_lib::MultiTASK>("GENERATE_GUI_TRANSLATIONS");
    loader.StartGUITranslations(MT);
    EXPECT_TRUE(loader.TranslationQuerried);
    EXPECT_EQ(MT->percent, 1.0f);
    KES::TRANS_lib::TransHelper reference(std::string("*AT5"));
    EXPECT_EQ(reference.TransMsg, "Hello");
    loader.TransPack = std::string("<TransPack><Items/></TransPack>");
    loader.StartGUITranslations(std::make_shared<KES::TASK_lib::MultiTASK>("again"));
    EXPECT_EQ(GuiText(5), "");
}

TEST_F(GuiTextPack, WithLoadingOffEveryEntryIsAPlaceholder) {
    KES::TRANS_lib::FillGuiTextPlaceholders();
    EXPECT_EQ(GV::get().TRANS.ATArr[1999]->ID(), "1999");
    EXPECT_EQ(GuiText(1999), "Not translated");
    KES::TRANS_lib::Add_GUI_TRANSLATION(3, nullptr, "a#b");
    EXPECT_EQ(GV::get().TRANS.ATArr[3]->ID(), "at_b");
    EXPECT_EQ(GuiText(3), "a#b");
}

TEST_F(GuiTextPack, TheShippedPackHoldsBothLanguagesOfEveryTextInUse) {
    const auto text = KES::GUI_lib::LoadTransPack(std::string(ATLAS_SOURCE_DIR) + "/data/gui/TransPack.xml");
    ASSERT_TRUE(text.has_value());
    KES::TRANS_lib::GENERATE_GUI_TRANSLATIONS();
    platform::LogCapture log;
    KES::GUI_lib::DeserializeTRANSPACK(text);
    EXPECT_EQ(log.count(platform::LogLevel::Error, ""), 0);
    std::vector<int> used{940};
    for (int i = 501; i <= 514; ++i)
        used.push_back(i);
    for (const int i : used) {
        const auto& record = GV::get().TRANS.ATArr[static_cast<std::size_t>(i)];
        ASSERT_NE(record, nullptr) << i;
        EXPECT_FALSE(record->trans_ES.empty()) << i;
        EXPECT_FALSE(record->trans_EN.empty()) << i;
        EXPECT_NE(record->trans_ES, record->trans_EN) << i;
    }
}

} // namespace
