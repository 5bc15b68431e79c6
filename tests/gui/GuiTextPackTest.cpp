// The GUI text table filled from the built-in GUI text pack.
#include "gui/GuiTextPack.h"
#include "core/GV.h"
#include "core/GuiTextTable.h"
#include "core/TRANSLATIONS_Script.h"
#include "core/TransHelper.h"
#include "gui/GUI_CONTROLLER.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

namespace {
using KES::GV;
using KES::TRANS_lib::GuiText;
using platform::SystemLanguage;

// One test puts a controller into the current scene, so the scene is cleared before the globals
// are.
class GuiTextPack : public atlas::test::FreshGlobals {
  protected:
    void TearDown() override {
        platform::Scene::reset();
        FreshGlobals::TearDown();
    }
};

// Eight items of which two are valid, 5 and 1999, the highest index the table takes. The other six
// each fail in one way: index too high, negative, too large for an integer, followed by a letter,
// absent, and an item without its Spanish text.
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
        // A new capture in each round, so the six errors are counted per load and do not add up to
        // twelve in the second.
        platform::LogCapture log;
        // Starts from an empty table, otherwise entries of the first language could satisfy the
        // second round.
        KES::TRANS_lib::GENERATE_GUI_TRANSLATIONS();
        EXPECT_EQ(GUI_CONTROLLER::DeserializeTRANSPACK(std::string(kPack)), 2);
        EXPECT_EQ(log.count(platform::LogLevel::Error, "GUI text pack: item skipped"), 6);
        EXPECT_EQ(GuiText(5), five);
        EXPECT_EQ(GuiText(1999), last);
        EXPECT_EQ(GV::get().TRANS.ATArr[5]->ID(), "GUITRANS*5");
        // The record keeps the Spanish text even when the user reads English; the language only
        // decides which one is shown.
        EXPECT_EQ(GV::get().TRANS.ATArr[5]->trans_ES, "Hola");
        // The item has an English text but is rejected as a whole, so it stays empty even for an
        // English user.
        EXPECT_EQ(GuiText(6), "");
        EXPECT_EQ(GuiText(2000), "");
    }
}

TEST_F(GuiTextPack, AnUnreadablePackFillsNothing) {
    platform::LogCapture log;
    KES::TRANS_lib::GENERATE_GUI_TRANSLATIONS();
    EXPECT_EQ(GUI_CONTROLLER::DeserializeTRANSPACK(std::string("<TransPack><Items><Item>")), 0);
    EXPECT_EQ(GUI_CONTROLLER::DeserializeTRANSPACK(std::nullopt), 0);
    // Two calls fail but one line is expected, so one of the two cases returns 0 without logging.
    EXPECT_EQ(log.count(platform::LogLevel::Error, "GUI text pack unreadable"), 1);
}

TEST_F(GuiTextPack, EachLoadBuildsANewTableAndAReferenceShowsItsEntry) {
    TRANSLATIONS_Script loader;
    auto controller = platform::Scene::current().createObject("GUI")->addComponent<GUI_CONTROLLER>();
    controller->TransPack = std::string(kPack);
    auto MT = std::make_shared<KES::TASK_lib::MultiTASK>("GENERATE_GUI_TRANSLATIONS");
    // The loader receives no pack here; it takes the text from the controller, which therefore has
    // to be in the scene with its TransPack set.
    loader.StartGUITranslations(MT);
    EXPECT_TRUE(loader.TranslationQuerried);
    EXPECT_EQ(MT->percent, 1.0f);
    // `*AT5` refers to entry 5 of the table and is resolved when the helper is built, so the load
    // must come first.
    KES::TRANS_lib::TransHelper reference(std::string("*AT5"));
    EXPECT_EQ(reference.TransMsg, "Hello");
    controller->TransPack = std::string("<TransPack><Items/></TransPack>");
    loader.StartGUITranslations(std::make_shared<KES::TASK_lib::MultiTASK>("again"));
    // The second pack holds no items, so nothing overwrites entry 5. It is empty because the
    // loader replaces the table before reading; DeserializeTRANSPACK alone would have left the old
    // text.
    EXPECT_EQ(GuiText(5), "");
}

// The root and item elements carry arbitrary names such as P, a and x, so only Items and the
// fields inside an item matter. The returned number counts items stored and not entries changed:
// the duplicate pair gives 2 although both go to index 3.
TEST_F(GuiTextPack, PackFixtures) {
    struct Case {
        const char* name;
        const char* pack;
        int filled;
        int index;
        const char* id;
        const char* text; // English
    };
    const Case cases[] = {
        {"later duplicate wins",
         "<P><Items><a><i>3</i><ES>uno</ES><EN>one</EN></a>"
         "<b><i>3</i><ES>dos</ES><EN>two</EN></b></Items></P>",
         2, 3, "GUITRANS*3", "two"},
        {"index 7", "<P><Items><x><i>7</i><ES>siete</ES><EN>seven</EN></x></Items></P>", 1, 7, "GUITRANS*7",
         "seven"},
        {"empty Items keeps the table", "<P><Items/></P>", 0, 9, "kept", "kept"},
        {"no Items keeps the table", "<P><Other/></P>", 0, 9, "kept", "kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GV::get().USER.Language = SystemLanguage::English;
        KES::TRANS_lib::GENERATE_GUI_TRANSLATIONS();
        // A marker at index 9, which no pack here fills. Added without an ID, it takes its text as
        // ID, and finding it again shows that a pack with no items leaves the table alone.
        KES::TRANS_lib::Add_GUI_TRANSLATION(9, nullptr, "kept");
        EXPECT_EQ(GUI_CONTROLLER::DeserializeTRANSPACK(std::string(c.pack)), c.filled);
        // Stops before the pointer is followed if the entry was never created.
        ASSERT_TRUE(GV::get().TRANS.ATArr[c.index]);
        EXPECT_EQ(GV::get().TRANS.ATArr[c.index]->ID(), c.id);
        EXPECT_EQ(GuiText(c.index), c.text);
    }
}

TEST_F(GuiTextPack, WithLoadingOffEveryEntryIsAPlaceholder) {
    KES::TRANS_lib::FillGuiTextPlaceholders();
    EXPECT_EQ(GV::get().TRANS.ATArr[1999]->ID(), "1999");
    EXPECT_EQ(GuiText(1999), "Not translated");
    // Replaces the placeholder at 3. The ID is derived from the text, with `#` turned into `t_`,
    // while the text shown keeps its original form.
    KES::TRANS_lib::Add_GUI_TRANSLATION(3, nullptr, "a#b");
    EXPECT_EQ(GV::get().TRANS.ATArr[3]->ID(), "at_b");
    EXPECT_EQ(GuiText(3), "a#b");
}

TEST_F(GuiTextPack, TheShippedPackHoldsBothLanguagesOfEveryTextInUse) {
    const auto text = KES::GUI_lib::LoadTransPack(std::string(ATLAS_SOURCE_DIR) + "/data/gui/TransPack.xml");
    ASSERT_TRUE(text.has_value());
    KES::TRANS_lib::GENERATE_GUI_TRANSLATIONS();
    // Opened after the table is generated, so only messages from reading the pack are counted.
    platform::LogCapture log;
    GUI_CONTROLLER::DeserializeTRANSPACK(text);
    EXPECT_EQ(log.count(platform::LogLevel::Error, ""), 0);
    // Six single indexes and the run from 501 to 514, both ends included: 20 entries in all. A
    // text newly used by the GUI has to be added here to be covered.
    std::vector<int> used{178, 196, 315, 316, 317, 940};
    for (int i = 501; i <= 514; ++i)
        used.push_back(i);
    for (const int i : used) {
        const auto& record = GV::get().TRANS.ATArr[static_cast<std::size_t>(i)];
        ASSERT_NE(record, nullptr) << i;
        EXPECT_FALSE(record->trans_ES.empty()) << i;
        EXPECT_FALSE(record->trans_EN.empty()) << i;
        // Equal texts would mean that one language was copied into the other and left
        // untranslated.
        EXPECT_NE(record->trans_ES, record->trans_EN) << i;
    }
}

} // namespace
