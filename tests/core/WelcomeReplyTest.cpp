// Applying the welcome reply: dates of updated items, exact flags, numbers read the same in every
// locale, the optional store link, and elements that are malformed keeping what they would set.
#include "core/WelcomeReply.h"
#include "core/GV.h"
#include "core/LOADER_Script.h"
#include "core/WELCOME_Script.h"
#include "gui/GUI_TUTORIAL.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

namespace {

using KES::WELCOME_lib::Process_WelcomeMSG;
using KES::WELCOME_lib::String2SpanishDateTime;

// Every case sends only the elements it is about, so the rest of the reply is missing and the code
// under test has to cope with that too.
class WelcomeReply : public atlas::test::FreshGlobals {
  protected:
    // The parsed document is local and gone on return, so what a case checks afterwards has to
    // live in the returned value or in the globals.
    KES::WELCOME_lib::WelcomeApplied Apply(const std::string& values) {
        pugi::xml_document doc;
        // The line break and two spaces put <Tipo> at index 11: 8 characters of <KEDATA>, 1 break
        // and 2 spaces, the layout the writer also produces.
        const std::string text = "<KEDATA>\n  <Tipo>WELCOME_MSG</Tipo><COMPONENTES_PREDEFINIDOS>" + values +
                                 "</COMPONENTES_PREDEFINIDOS></KEDATA>";
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(doc.load_string(text.c_str()));
        return Process_WelcomeMSG(doc, nullptr);
    }
};

TEST_F(WelcomeReply, DatesAreDayFirstWithOrWithoutPaddingAndInvalidOnesAreRefused) {
    // Day and month differ and are both below 13, so a month-first reading would still parse but
    // give 3 and 5 and fail here.
    const auto a = String2SpanishDateTime("5/3/2020 14:07:59");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->day, 5);
    EXPECT_EQ(a->month, 3);
    EXPECT_EQ(a->year, 2020);
    EXPECT_EQ(a->hour, 14);
    EXPECT_EQ(a->second, 59);
    const auto b = String2SpanishDateTime("05/03/2020 14:7:59");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->minute, 7);
    // In order: a day February lacks, 29 February outside a leap year, month 13, hour 24, no time,
    // no seconds, a letter as the day, two spaces between date and time, and an empty text.
    for (const char* bad : {"31/2/2020 10:00:00", "29/2/2019 1:1:1", "1/13/2020 0:0:0", "1/1/2020 24:00:00",
                            "1/1/2020", "1/1/2020 10:00", "a/1/2020 1:1:1", "1/1/2020  1:1:1", ""})
        EXPECT_FALSE(String2SpanishDateTime(bad)) << bad;
    // The counterpart of the refused 2019 date: 2020 is a leap year, and 23:59:59 is the last time
    // of day that is accepted.
    EXPECT_TRUE(String2SpanishDateTime("29/2/2020 23:59:59"));
}

TEST_F(WelcomeReply, OnlyTheExactText1IsTrueAndNumbersUseThePoint) {
    auto& g = KES::GV::get().GUIs;
    // Starts as true so that the false below proves the text with the leading space was read and
    // written as false, not merely passed over.
    g.show_InAppRating = true;
    Apply("<show_RegisterForm>1</show_RegisterForm><show_InAppRating> 1</show_InAppRating>"
          "<show_LANG_switcher>true</show_LANG_switcher><show_ADDS_MINCOMPS>2.5</show_ADDS_MINCOMPS>");
    EXPECT_TRUE(g.show_RegisterForm);
    EXPECT_FALSE(g.show_InAppRating);
    EXPECT_FALSE(g.show_LANG_switcher);
    EXPECT_FLOAT_EQ(g.show_ADDS_MINCOMPS, 2.5f);
}

TEST_F(WelcomeReply, TheStoreLinkIsKeptWhenTheReplyHasNone) {
    auto& pro = KES::GV::get().PRO;
    Apply("<PRO_androidmarketlinkoff>https://store.test.invalid/off</PRO_androidmarketlinkoff>");
    EXPECT_EQ(pro.androidmarketlinkoff, "https://store.test.invalid/off");
    // An empty reply stands for a server that sends no link; the value from the first call has to
    // survive it rather than be blanked.
    Apply("");
    EXPECT_EQ(pro.androidmarketlinkoff, "https://store.test.invalid/off");
}

TEST_F(WelcomeReply, MalformedElementsAreSkippedOneByOneAndTheRestApplies) {
    auto& g = KES::GV::get();
    // Both values are set beforehand to something a default would not give, so finding them again
    // shows that the bad elements wrote nothing.
    g.ENLACER.SocialUrl_Facebook = "before";
    g.GUIs.show_ADDS_MINCOMPS = 7;
    // The bad elements come first and show_RegisterForm last, so a reader that gave up at the
    // first error would miss it. The comma in 2,5 must refuse the whole number; a reader that
    // stops at the comma would store 2.
    const auto applied = Apply(
        "<SocialUrl_Facebook>not base64!</SocialUrl_Facebook><show_ADDS_MINCOMPS>2,5</show_ADDS_MINCOMPS>"
        "<UPDATEDATA><U>no comma</U><U>1/1/2020 1:1:1,</U></UPDATEDATA>"
        "<TermsOfUse><A>one</A><B></B></TermsOfUse><show_RegisterForm>1</show_RegisterForm>");
    EXPECT_EQ(g.ENLACER.SocialUrl_Facebook, "before");
    EXPECT_FLOAT_EQ(g.GUIs.show_ADDS_MINCOMPS, 7.0f);
    EXPECT_TRUE(g.GUIs.show_RegisterForm);
    ASSERT_TRUE(applied.terms);
    // The empty <B> stays in the list as an empty text, so the terms keep their number and order.
    EXPECT_EQ(*applied.terms, (std::vector<std::string>{"one", ""}));
    // Two bad elements, two bad dates, and the missing ones.
    EXPECT_GE(applied.skipped, 4);
}

} // namespace

namespace {

TEST_F(WelcomeReply, TheCarriedWelcomeTextsChangeNothingAndTheTwoWaitsAreRead) {
    auto& g = KES::GV::get().GUIs;
    auto& scene = platform::Scene::current();
    auto welcome = scene.createObject("ARRAYS")->addComponent<WELCOME_Script>();
    scene.start();
    // An empty reply already counts its missing elements as skipped, so this count is the
    // baseline. The two waits are missing here and present in the next call, yet the counts must
    // agree, so a missing wait is not counted either.
    const auto before = Apply("");
    // Taken before the reply with IMG_ID, so that a task started for the picture would show as a
    // larger number.
    const auto tasks = KES::GV::get().TASKS.MultiTASKS.size();
    const auto a = Apply("<TITLE>Hello</TITLE><MSG>News</MSG><IMG_ID>img7</IMG_ID><LINK_text>More</LINK_text>"
                         "<LINK_url>https://site.test.invalid</LINK_url>"
                         "<show_ADDS_Donation_MAXFORCEWAIT>12.5</show_ADDS_Donation_MAXFORCEWAIT>"
                         "<show_ADDS_Donation_MINFORCEWAIT>3</show_ADDS_Donation_MINFORCEWAIT>");
    EXPECT_EQ(a.skipped, before.skipped) << "nothing more is refused";
    // The welcome screen keeps its own empty texts, so it passes straight on; no picture is asked for.
    EXPECT_EQ(welcome->Welcome_TITLE->TransMsg, "");
    EXPECT_EQ(welcome->Welcome_MSG->TransMsg, "");
    EXPECT_EQ(welcome->Welcome_LINK_text->TransMsg, "");
    EXPECT_EQ(welcome->Welcome_LINK_url, "");
    EXPECT_EQ(welcome->Welcome_IMG, nullptr);
    EXPECT_EQ(KES::GV::get().TASKS.MultiTASKS.size(), tasks);
    EXPECT_EQ(KES::GV::get().ENLACER.descargas_pendientes, 0);
    EXPECT_EQ(KES::GV::get().RESOURCES.Resources_ARRAY.size(), 0u);
    EXPECT_FLOAT_EQ(g.show_ADDS_Donation_MAXFORCEWAIT, 12.5f);
    EXPECT_FLOAT_EQ(g.show_ADDS_Donation_MINFORCEWAIT, 3.0f);
    Apply("<show_ADDS_Donation_MAXFORCEWAIT>soon</show_ADDS_Donation_MAXFORCEWAIT>");
    EXPECT_FLOAT_EQ(g.show_ADDS_Donation_MAXFORCEWAIT, 12.5f) << "a value that is no number keeps the last";
    // The objects were put into the shared current scene, which is emptied so that they do not
    // reach the next case.
    platform::Scene::reset();
}

TEST_F(WelcomeReply, FinishingTheWelcomeMakesTheTutorialTree) {
    auto& scene = platform::Scene::current();
    auto tutorial = scene.createObject("GUI")->addComponent<GUI_TUTORIAL>();
    auto loader = scene.createObject("LOADER")->addComponent<LOADER_Script>();
    // Both components are in the scene before it starts, and FinishWelcome is called only after
    // that.
    scene.start();
    loader->FinishWelcome();
    ASSERT_TRUE(tutorial->ROOT);
    EXPECT_EQ(tutorial->ROOT->text, "tutorial_root");
    EXPECT_EQ(tutorial->ROOT->root, nullptr);
    // Fatal, because front() on an empty list is undefined behaviour.
    ASSERT_FALSE(tutorial->ROOT->Childs.empty());
    EXPECT_TRUE(tutorial->ROOT->Childs.front()) << "the help topics follow";
    platform::Scene::reset();
}

} // namespace
