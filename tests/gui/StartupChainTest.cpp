// The start-up chain from an empty or a remembered settings store to the first scene, against
// the protocol peer: the language choice, the welcome reply, the terms, the sign-in and what is
// remembered, the failure screens, the graphics check and the offline edition.
#include "GuiShellFrames.h"
#include "StartupFrames.h"

#include "core/EncBase64.h"
#include "core/EncDigest.h"
#include "core/GV.h"
#include "core/GuiTextTable.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_ERROR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "net/CacheStatics.h"
#include "net/ConnectionErrorWindows.h"
#include "net/OfflinePackReader.h"
#include "peer/AccountServer.h"
#include "peer/DecodedRequest.h"
#include "peer/ReplyBuilder.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/ProtectedStore.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/SystemInfo.h"
#include "render/HistologyNames.h"
#include "render/HistologyTable.h"
#include "support/system/PackWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>

namespace {

using atlas::test::StartupFrames;
using KES::GUI_lib::GUIStep;
using platform::ProtectedStore;
using platform::SettingsStore;
using platform::SystemLanguage;

// Looks the store up on each call, so no test holds a reference to it across a TearDown and SetUp.
SettingsStore& Settings() {
    return SettingsStore::instance();
}

// A test fills the settings, calls Build and lets Run advance the frames until a condition holds
// or its limit is reached. What the chain sent is then read back decoded from the router, and what
// it remembered from the two stores.
class StartupChain : public StartupFrames {
  protected:
    // False means that the first scene did not come within the limit. Callers assert on it,
    // because what they check afterwards is only there once the chain has ended.
    bool FirstScene() {
        return Run([this] { return loader->FirstSceneReady; }, 3000);
    }
    // Holds the sign-ins sent so far, oldest first, so its size tells whether a step sent another
    // one.
    std::vector<atlas::peer::DecodedRequest> SignIns() const { return router->decodedOf("CheckLOGIN2"); }
    // Call it before Build, which starts the chain that reads these values. Language and terms are
    // stored as well, so no screen waits for input. The session goes into the protected store,
    // apart from the user name in the plain settings.
    void Remember(const std::string& user, const std::string& sid) {
        Settings().setString("CustomLang", "English");
        Settings().setString("TOS_accepted", "ON");
        Settings().setString("LOG_tempUser", user);
        Settings().save();
        // An assertion that fails here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(ProtectedStore::instance().setString("LOG_tempSID", sid));
    }
};

TEST_F(StartupChain, AnEmptyStoreGoesFromTheLanguageChoiceToTheFirstSceneAsDemo) {
    // French matches neither language the selector offers, so the device cannot settle the choice
    // by itself.
    platform::SystemInfo::setSystemLanguage(SystemLanguage::French);
    Build();
    std::vector<Login_TASK> screens;
    // The selector waits for a choice on a French device; the click picks English.
    ASSERT_TRUE(Run([&] { return login->Login_TASK_ == Login_TASK::LanguageSelector; }, 50));
    EXPECT_EQ(controller->GetCurrentStep(), GUIStep::login);
    // Five more frames without input must change nothing, and no request may go out before a
    // language is chosen.
    Run({}, 5);
    EXPECT_EQ(login->Login_TASK_, Login_TASK::LanguageSelector) << "no choice without a click";
    EXPECT_TRUE(Instructions().empty());
    Run({}, 0, "click \"ENGLISH\"\nwait 2");
    ASSERT_TRUE(FirstScene()) << "CheckStep " << loader->CheckStep;

    EXPECT_EQ(Settings().getInt("LOGINCOUNT"), 1);
    EXPECT_EQ(Settings().getString("CustomLang"), "English");
    EXPECT_EQ(Settings().getString("TOS_accepted"), "ON");
    EXPECT_EQ(Settings().getInt("Quality"), 2);
    // Signing in as demo must not leave a user, a session or a password behind, or the next start
    // would take them for a remembered account.
    for (const char* absent : {"LOG_tempUser", "LOG_tempSID", "LOG_tempPass", "COMPCOUNT", "LastState_XML",
                               "LastState_RIGHTLOADED", "PrivacyPolicy", "GUIScale", "AvailableLocales"})
        EXPECT_FALSE(Settings().hasKey(absent)) << absent;
    EXPECT_FALSE(ProtectedStore::instance().has("LOG_tempSID"));

    const auto welcome = router->decodedOf("DownloadWELCOME_MSG");
    ASSERT_EQ(welcome.size(), 1u);
    // The request was sent before the terms were accepted, so it says False although the setting
    // read above is ON by now.
    EXPECT_EQ(welcome[0].value("GetTOS"), "False");
    EXPECT_EQ(welcome[0].value("LoginCount"), "1");
    ASSERT_EQ(SignIns().size(), 1u);
    EXPECT_EQ(SignIns()[0].value("Temp_user"), "demo");
    EXPECT_EQ(SignIns()[0].value("Temp_pass"), KES::ENC_lib::Md5Sum(""));
    EXPECT_EQ(SignIns()[0].value("Temp_sid"), "");
    // Exactly one page was asked for in the whole start; a second request for it would make this
    // list longer.
    EXPECT_EQ(pages.asked(), (std::vector<std::string>{"bwm=0"}));

    const auto& g = KES::GV::get();
    EXPECT_TRUE(g.USER.CREDS.IsDemo());
    EXPECT_EQ(g.USER.Language, SystemLanguage::English);
    EXPECT_EQ(g.ENLACER.assetsserver_array.size(), 1u);
    EXPECT_EQ(KES::CACHE_lib::SyncCacheURL, "https://sync.test.invalid/");
    EXPECT_TRUE(g.GUIs.show_RegisterForm);
    EXPECT_FLOAT_EQ(g.GUIs.show_ADDS_MINCOMPS, 2.5f);
    EXPECT_EQ(login->TRANS_TermsOfUse_terms.size(), 2u);
    // The field for the typed name stays empty, although the request carried the demo name.
    EXPECT_EQ(login->LOG_tempUser, "");
    EXPECT_EQ(controller->GetCurrentStep(), GUIStep::dissection);
    // These are the desktop limits; the Android test near the end has its own.
    EXPECT_EQ(g.ENLACER.MaximasDescargasSimultaneas, 3);
    EXPECT_EQ(g.ENLACER.DescargasPorPaquete, 2500);
    EXPECT_EQ(g.ENLACER.MaxListadoDePaqueteLength, 7000);
}

TEST_F(StartupChain, TheTenthStartCountsTenAndReportsTheTermsAsSeen) {
    // The start adds itself to the stored count, so nine becomes ten.
    Settings().setInt("LOGINCOUNT", 9);
    Settings().setString("CustomLang", "Spanish");
    Settings().setString("TOS_accepted", "ON");
    Settings().save();
    Build();
    ASSERT_TRUE(FirstScene());
    EXPECT_EQ(Settings().getInt("LOGINCOUNT"), 10);
    EXPECT_EQ(KES::GV::get().USER.Language, SystemLanguage::Spanish);
    ASSERT_EQ(router->decodedOf("DownloadWELCOME_MSG").size(), 1u);
    // Here the terms were on record before the request went out, unlike in the first test.
    EXPECT_EQ(router->decodedOf("DownloadWELCOME_MSG")[0].value("GetTOS"), "True");
}

TEST_F(StartupChain, ARememberedSessionSignsInWithoutInputAndClosingItLeavesNoSessionAnywhere) {
    // The values are the id, the password, the session the peer accepts and whether the account is
    // activated.
    accounts.account("ana", {"42", "secret-pw", "s-old", true});
    Remember("ana", "s-old");
    // Opened before Build, so the secrets are looked for in the lines of the whole chain, sign-in
    // included.
    platform::LogCapture log;
    Build();
    ASSERT_TRUE(FirstScene());
    ASSERT_EQ(SignIns().size(), 1u);
    EXPECT_EQ(SignIns()[0].value("Temp_user"), "ana");
    EXPECT_EQ(SignIns()[0].value("Temp_sid"), "s-old");
    // A sign-in with the old session is answered with a new one. The store must end up with that
    // one, since it still held the old one before Build.
    const std::string fresh = accounts.lastSession();
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(KES::GV::get().USER.CREDS.GetId(), "42");
    EXPECT_EQ(Settings().getString("LOG_tempUser"), "ana");
    EXPECT_EQ(ProtectedStore::instance().getString("LOG_tempSID"), fresh);
    // The session may only be in the protected store, never in the plain settings.
    EXPECT_FALSE(Settings().hasKey("LOG_tempSID"));

    login->CloseSession();
    // Both conditions are needed: the second request can already be sent while the credentials are
    // still those of the old user, until the reply has been handled.
    ASSERT_TRUE(Run([this] { return SignIns().size() == 2 && KES::GV::get().USER.CREDS.IsDemo(); }));
    EXPECT_EQ(SignIns()[1].value("Temp_user"), "demo");
    EXPECT_EQ(SignIns()[1].value("Temp_sid"), "");
    EXPECT_FALSE(Settings().hasKey("LOG_tempUser"));
    EXPECT_FALSE(Settings().hasKey("LOG_tempSID"));
    EXPECT_FALSE(ProtectedStore::instance().has("LOG_tempSID"));
    ProtectedStore::resetInstance(); // read back from disk
    // Asked again after the reload, because a session removed only in memory would come back at
    // the next start.
    EXPECT_FALSE(ProtectedStore::instance().has("LOG_tempSID"));
    // The session given out during the test is searched for as well as the two values known
    // beforehand.
    for (const auto& line : log.lines())
        for (const std::string& secret : {std::string("s-old"), fresh, std::string("secret-pw")})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

TEST_F(StartupChain, EachSignInStartsFromAFreshHistologyTable) {
    using KES::HISTOLOGYS_lib::HISTOLOGY;
    using KES::HISTOLOGYS_lib::Tejido2GameHist;
    accounts.account("ana", {"42", "pw", "s-old", true});
    Remember("ana", "s-old");
    Build();
    ASSERT_TRUE(FirstScene());
    const auto& table = KES::HISTOLOGYS_lib::GAME_HISTOLOGYS();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(KES::HISTOLOGYS_lib::kHistologyCount));
    const auto bone = Tejido2GameHist(HISTOLOGY::HUESO);
    ASSERT_TRUE(bone);
    // The changed ID marks the entry of the first session. A table carried over to the next
    // sign-in would still show it.
    bone->SetID("HIST#HUESO#7"); // a preset the first session loaded
    login->CloseSession();
    // Waits for another object in the place of the old one, since the request alone does not show
    // that the table has been rebuilt.
    ASSERT_TRUE(Run([&] {
        const auto now = Tejido2GameHist(HISTOLOGY::HUESO);
        return SignIns().size() == 2 && now && now != bone;
    }));
    // The new entry has an empty ID again, so nothing of the preset was copied over.
    EXPECT_EQ(Tejido2GameHist(HISTOLOGY::HUESO)->ID(), "");
    EXPECT_EQ(table.size(), static_cast<std::size_t>(KES::HISTOLOGYS_lib::kHistologyCount));
}

TEST_F(StartupChain, ARefusedSignInFlashesText160ForTenSecondsAndReturnsToTheLoginScreen) {
    accounts.account("ana", {"42", "pw", "s-current", true});
    // The remembered session differs from the one the peer holds, which is what gets the sign-in
    // refused.
    Remember("ana", "s-stale");
    Build();
    ASSERT_TRUE(Run([this] { return SignIns().size() == 1 && login->Login_TASK_ == Login_TASK::LOGIN; }));
    // Three more frames make sure the chain stays on the login screen and does not try again by
    // itself.
    Run({}, 3);
    EXPECT_EQ(login->Login_TASK_, Login_TASK::LOGIN);
    // The flag must be down again, so that the refused attempt leaves no press pending.
    EXPECT_FALSE(login->ENTER_PRESSED);
    EXPECT_FALSE(loader->FirstSceneReady);
    EXPECT_EQ(controller->GetCurrentStep(), GUIStep::login);
    const auto& shown = *flash->CurrentMsg;
    EXPECT_EQ(shown.msg, KES::TRANS_lib::GuiText(160));
    // If the text table were empty, the comparison above would match two empty strings and prove
    // nothing.
    EXPECT_FALSE(shown.msg.empty());
    EXPECT_FLOAT_EQ(shown.duration, 10.0f);
    EXPECT_EQ(shown.flashtype, ::flashtype::warning);
    EXPECT_EQ(shown.flashpos, ::flashpos::center);
}

TEST_F(StartupChain, AnAccountNotYetActivatedOpensTheActivationScreenWithItsName) {
    // The session is valid; only the last field, the activation, is false. The chain must
    // therefore tell this reply from a plain refusal.
    accounts.account("bob", {"7", "pw", "s-bob", false});
    Remember("bob", "s-bob");
    Build();
    ASSERT_TRUE(Run([this] { return login->Login_TASK_ == Login_TASK::ActivateUSER; }));
    // The name is handed on to the activation screen, so the user does not have to type it again.
    EXPECT_EQ(login->REG_userID, "bob");
    EXPECT_FALSE(login->ENTER_PRESSED);
}

TEST_F(StartupChain, EveryDemoSpellingSignsInAsTheOneDemoAccount) {
    Settings().setString("CustomLang", "English");
    Settings().setString("TOS_accepted", "ON");
    Build();
    ASSERT_TRUE(FirstScene());
    // The spellings differ in case, in the underscore and in the word itself, and all have to end
    // as the one name the server knows.
    for (const char* spelling : {"FreeUser", "DEMO", "free_user"}) {
        SCOPED_TRACE(spelling);
        EXPECT_TRUE(GUI_LOGIN::IsDemoSpelling(spelling));
        EXPECT_EQ(GUI_LOGIN::SignInName(spelling), "demo");
    }
    // The whole name has to match: a name that only begins like the demo account is an ordinary
    // user.
    EXPECT_FALSE(GUI_LOGIN::IsDemoSpelling("demo2"));
    // Signed in as demo already: a typed spelling of it sends nothing more.
    login->LOG_tempUser = "Demo";
    // Starts the same routine as a press of the sign-in button, without going through the screen.
    login->startRoutine(loader->PressEnter());
    Run({}, 5);
    // Still the one sign-in from the start-up.
    EXPECT_EQ(SignIns().size(), 1u);
}

TEST_F(StartupChain, AShaderLevelBelow30StopsAtTheErrorWindowAnd30Passes) {
    // Set before Build, because the check belongs to the start-up itself.
    platform::SystemInfo::setGraphicsShaderLevel(29);
    Build();
    // There is no condition to wait for: the chain gets 30 frames in which it could wrongly go on.
    Run({}, 30);
    EXPECT_TRUE(controller->GUI_ERROR);
    auto* error = controller->GUI_ERROR_Script;
    ASSERT_NE(error, nullptr);
    ASSERT_NE(error->ERROR_data, nullptr);
    EXPECT_EQ(error->ERROR_data->ErrorTITLE->fullmsg, "Graphics Shader Level not allowed");
    // With this graphics device there is nothing to go back to, so the window offers no way past
    // it.
    EXPECT_FALSE(error->ERROR_data->ShowBackButton);
    EXPECT_NE(login->Login_TASK_, Login_TASK::LanguageSelector);
    // The chain stops before the start is counted, so a refused start leaves no trace in the
    // settings.
    EXPECT_FALSE(Settings().hasKey("LOGINCOUNT"));
    EXPECT_TRUE(Instructions().empty());
}

TEST_F(StartupChain, ShaderLevel30IsEnough) {
    platform::SystemInfo::setGraphicsShaderLevel(30);
    Build();
    Run({}, 30);
    EXPECT_FALSE(controller->GUI_ERROR);
    // The counter shows that the chain got past the check; a missing error window alone could also
    // mean that it had not come that far.
    EXPECT_EQ(Settings().getInt("LOGINCOUNT"), 1);
}

TEST_F(StartupChain, AMalformedWelcomeReplyKeepsTheDefaultsAndStartUpGoesOn) {
    // The server list is well formed and the rest is broken, each field in its own way: text that
    // is not Base64, a 31st of February, an entry without its comma, a switch in lower case and a
    // decimal comma. The terms are left out altogether.
    accounts.welcome(
        "<ASSETSSERVERS><A>https://a.test.invalid</A></ASSETSSERVERS><SyncCache>%%%</SyncCache>"
        "<UPDATEDATA><U>31/2/2020 10:00:00,e_1</U><U>no comma</U></UPDATEDATA>"
        "<show_RegisterForm>true</show_RegisterForm><show_ADDS_MINCOMPS>2,5</show_ADDS_MINCOMPS>");
    Settings().setString("CustomLang", "English");
    Settings().save();
    platform::LogCapture log;
    Build();
    ASSERT_TRUE(FirstScene());
    const auto& g = KES::GV::get();
    // The good field is taken over although its neighbours are rejected; one bad value does not
    // cost the whole reply.
    EXPECT_EQ(g.ENLACER.assetsserver_array.size(), 1u);
    EXPECT_EQ(KES::CACHE_lib::SyncCacheURL, "");
    // The reply says true in lower case, and the switch still keeps its default.
    EXPECT_FALSE(g.GUIs.show_RegisterForm);
    EXPECT_FLOAT_EQ(g.GUIs.show_ADDS_MINCOMPS, 0.0f);
    EXPECT_TRUE(login->TRANS_TermsOfUse_terms.empty());
    // Each rejected value must leave a warning. The number is a lower bound, so a further warning
    // does not fail the test.
    EXPECT_GE(log.count(platform::LogLevel::Warning, "Welcome reply:"), 4);
}

// A welcome reply that cannot complete the request takes the failure path: two silent retries,
// then the connection window, whose retry button sends it once more, and start-up goes on.
TEST_F(StartupChain, AWelcomeReplyThatCannotCompleteItIsRetriedBehindTheConnectionWindow) {
    for (const char* file : {"welcome-unknown-type.xml", "welcome-answered-by-mesh.xml"}) {
        SCOPED_TRACE(file);
        TearDown();
        SetUp();
        std::ifstream in(std::string(ATLAS_SOURCE_DIR) + "/tests/net/fixtures/replies/" + file,
                         std::ios::binary);
        const std::string wrong((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that cannot be opened reads as an empty string, so a wrong path stops here
        // instead of passing for a bad reply.
        ASSERT_FALSE(wrong.empty());
        // The handler raises it while the test reads it. Being atomic, it also holds if the
        // handler is called on another thread.
        std::atomic<int> answered = 0;
        // Put in place before Build, so that the first welcome request already meets it.
        router->on(
            "DownloadWELCOME_MSG", [&](const atlas::peer::DecodedRequest&, const atlas::peer::PeerRequest&) {
                // The old value is compared before it goes up, so requests 0, 1 and 2 get the
                // wrong reply and the fourth gets a good one.
                if (answered++ < 3) return atlas::peer::PeerReply::of(wrong);
                return atlas::peer::PeerReply::of(atlas::peer::ReplyBuilder::serviceReplyXml(
                    "WELCOME_MSG", atlas::peer::AccountServer::welcomeXml(atlas::test::kStartupServer)));
            });
        Settings().setString("CustomLang", "English");
        Settings().save();
        Build();
        ASSERT_TRUE(Run([&] { return controller->GUI_ERROR; }, 1500));
        // The first attempt and the two silent retries; the window must not open earlier, nor the
        // chain go on sending behind it.
        EXPECT_EQ(answered, 3);
        ASSERT_NE(controller->GUI_ERROR_Script->ERROR_data, nullptr);
        EXPECT_EQ(controller->GUI_ERROR_Script->ERROR_data->ErrorTITLE->fullmsg,
                  KES::ENLACER_lib::kConnectionErrorTitle);
        EXPECT_FALSE(loader->FirstSceneReady);
        // What the window's retry button does (its caption is a GUI text this shell leaves empty).
        KES::GV::get().ENLACER.Reconnecting = true;
        ASSERT_TRUE(FirstScene());
        // The retry sends the request exactly once more, and the good reply then carries the chain
        // to its end.
        EXPECT_EQ(answered, 4);
        EXPECT_EQ(KES::GV::get().ENLACER.assetsserver_array.size(), 1u);
    }
}

TEST_F(StartupChain, TheOfflineEditionSignsInAsTheOfflineUserAndSendsNothing) {
    atlas::test::PackWriter pack;
    // The pack needs the home page because the first scene asks for it and no server is there to
    // answer.
    pack.pages = {{"bwm=0", atlas::test::HomePage()}};
    atlas::test::CachePairBuilder pair(3);
    pack.cacheDat = pair.dat;
    pack.cacheInf = pair.inf;
    const auto bytes = pack.build();
    Settings().setString("CustomLang", "English");
    Settings().save();
    // The callback gets the loader before the chain runs, which is when the edition and the source
    // of the pack have to be known.
    Build([&](LOADER_Script& l) {
        l.OFFLINEMODE = true;
        l.LoadOffdata = [bytes] { return std::optional<KES::ENC_lib::Bytes>(bytes); };
    });
    ASSERT_TRUE(FirstScene());
    EXPECT_TRUE(KES::GV::get().OFFMODE.offline);
    // Looks at the transport itself, below the decoded instructions, so a request of any kind
    // would show.
    EXPECT_TRUE(transport->requests().empty());
    // The offline user has an id of its own but still counts as demo, so what depends on IsDemo()
    // treats both alike.
    EXPECT_EQ(KES::GV::get().USER.CREDS.GetId(), "5");
    EXPECT_TRUE(KES::GV::get().USER.CREDS.IsDemo());
    EXPECT_EQ(Settings().getString("TOS_accepted"), "ON");
}

TEST_F(StartupChain, WithoutItsPackTheOfflineEditionRunsOnline) {
    Settings().setString("CustomLang", "English");
    Settings().save();
    platform::LogCapture log;
    Build([](LOADER_Script& l) {
        l.OFFLINEMODE = true;
        // An empty optional means that there is no pack, which is not the same as a pack that
        // cannot be read; that one ends in the error window below.
        l.LoadOffdata = [] { return std::optional<KES::ENC_lib::Bytes>(); };
    });
    ASSERT_TRUE(FirstScene());
    EXPECT_EQ(log.count(platform::LogLevel::Error, "FATAL ERROR - Offline data NOT FOUND"), 1);
    EXPECT_FALSE(KES::GV::get().OFFMODE.offline);
    // The welcome request shows that the chain really went online after the error was logged.
    EXPECT_EQ(router->decodedOf("DownloadWELCOME_MSG").size(), 1u);
}

// Without a main server the start-up cannot go on: the error window says why and what to do,
// for a pack cut short as for the online edition.
TEST_F(StartupChain, WithoutAMainServerTheErrorWindowSaysWhyAndWhatToDo) {
    atlas::test::PackWriter pack;
    pack.pages = {{"bwm=0", atlas::test::HomePage()}};
    auto cut = pack.build();
    cut.resize(cut.size() - 10);
    // The reader's own message is taken as the expected text, so the test asks for the reason to
    // reach the window without fixing its wording.
    const std::string why = KES::OfflinePackReader::Read(cut).error;
    ASSERT_FALSE(why.empty());
    struct Case {
        const char* what;
        bool offline;
        const char* title;
        std::vector<std::string> message;
    } cases[] = {
        {"a pack cut short", true, "Offline data NOT FOUND", {why, "make sample", "--config"}},
        {"the online edition", false, "No main server configured", {"main_server", "--config", "--offline"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Settings().setString("CustomLang", "English");
        Settings().save();
        Build([&](LOADER_Script& l) {
            // The main server is cleared in both cases. For the cut pack this closes the way
            // online that the test above takes.
            KES::GV::get().ENLACER.mainserver.clear();
            l.OFFLINEMODE = c.offline;
            l.LoadOffdata = [cut] { return std::optional<KES::ENC_lib::Bytes>(cut); };
        });
        ASSERT_TRUE(Run([this] { return controller->GUI_ERROR; }, 300));
        const auto& content = *controller->GUI_ERROR_Script->ERROR_data;
        EXPECT_EQ(content.ErrorTITLE->TransMsg, c.title);
        // Only the presence of each part is checked, not the order or the words between them, so
        // the message can be reworded around them.
        for (const auto& part : c.message)
            EXPECT_NE(content.ErrorMSG->TransMsg.find(part), std::string::npos)
                << part << " in " << content.ErrorMSG->TransMsg;
        EXPECT_FALSE(content.ShowBackButton);
        EXPECT_FALSE(KES::GV::get().OFFMODE.offline);
        // Without a server nothing may be sent, not even an attempt.
        EXPECT_TRUE(transport->requests().empty());
    }
}

} // namespace

namespace {

// The marker protects against a scene that breaks the start-up. It is set to Tryloading before a
// restore, and a start that finds it still there leaves the scene alone, so a restore that never
// ended is not tried again and again.
TEST_F(StartupChain, TheLastSceneIsRestoredOnlyUnderAMarkerThatAllowsItAndABadOneIsSkipped) {
    struct Case {
        const char* name;
        const char* marker; // nullptr: none stored
        std::string xml;
        bool restored;
        // The two damaged scenes also end with Tryloading, so the marker is written before the
        // stored text is decoded.
        const char* markerAfter;
        bool browserKept = false; // checked: the browser panel is still open afterwards
    };
    // The first four cases share this readable scene, so only the marker decides there; the last
    // two have a good marker and a damaged scene.
    const std::string doc =
        KES::ENC_lib::UTF8ToBase64("<KEDATA><Datos><Tipo>ENVIRONMENT</Tipo></Datos></KEDATA>");
    const Case cases[] = {
        {"never loaded", "neverloaded", doc, true, "Tryloading"},
        {"loaded right", "rightloaded", doc, true, "Tryloading"},
        {"a restore that never ended", "Tryloading", doc, false, "Tryloading"},
        {"no marker", nullptr, doc, false, nullptr},
        {"not Base64", "neverloaded", "%%%", false, "Tryloading", true},
        {"not XML", "neverloaded", KES::ENC_lib::UTF8ToBase64("<unclosed"), false, "Tryloading", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Settings().setString("CustomLang", "English");
        Settings().setString("LastState_XML", c.xml);
        // Without a marker the key is left out altogether, so the case tests an absent key and not
        // an empty one.
        if (c.marker) Settings().setString("LastState_RIGHTLOADED", c.marker);
        Settings().save();
        platform::LogCapture log;
        Build();
        // The first scene must come in every case, whether the stored one is restored, skipped or
        // unreadable.
        ASSERT_TRUE(FirstScene());
        // The log line stands for the attempt to restore; it must be missing when the scene is
        // skipped.
        EXPECT_EQ(log.contains("First scene: restoring the last scene"), c.restored);
        if (c.markerAfter)
            EXPECT_EQ(Settings().getString("LastState_RIGHTLOADED"), c.markerAfter);
        else
            EXPECT_FALSE(Settings().hasKey("LastState_RIGHTLOADED"));
        // A damaged scene must not leave the shell half changed: the browser panel a normal start
        // opens has to be there still.
        if (c.browserKept) {
            ASSERT_NE(loader->GUI_BAR_Script, nullptr);
            EXPECT_EQ(loader->GUI_BAR_Script->Get_ExtensionIF(),
                      &loader->GUI_EXTENSION_Script->IF_EXT_BROWSER);
            // The browser button alone is emphasised.
            for (const auto& g : loader->GUI_BAR_Script->LeftBar.UIGroups)
                for (const auto& b : g->UIbutts)
                    if (b) {
                        // Compares two truth values, so it fails both when the browser button is
                        // not emphasised and when another one is.
                        EXPECT_EQ(b->enfatized, b->ID() == "TOOGLE_BROWSER") << b->ID();
                    }
        }
    }
}

TEST_F(StartupChain, OnAndroidTwoDownloadsOf50AndTheLoginSectionClosed) {
    // Set before Build, since the limits depend on the platform and are settled during the start.
    platform::SystemInfo::setPlatform(platform::PlatformKind::Android);
    Build();
    Run({}, 30);
    const auto& g = KES::GV::get();
    EXPECT_EQ(g.ENLACER.MaximasDescargasSimultaneas, 2);
    // Far below the 2500 of the desktop, while the limit on the length of the list stays the same
    // on both.
    EXPECT_EQ(g.ENLACER.DescargasPorPaquete, 50);
    EXPECT_EQ(g.ENLACER.MaxListadoDePaqueteLength, 7000);
    EXPECT_EQ(g.RAYCAST.FingerRadiusHelper, 32);
    EXPECT_FALSE(login->SHOW_LOGIN_Module);
}

} // namespace

namespace {

// Adds a drawer of its own to the GUI object, so a single control can be drawn and clicked without
// going through the login screens.
class LanguageSwitch : public StartupChain {
  protected:
    // The callback runs in every pass from now on, so whatever it captures must live as long as
    // the shell.
    void Draw(std::function<void()> draw) {
        auto* gui = platform::Scene::current().find("GUI");
        gui->addComponent<atlas::test::TestDrawer>()->draw = std::move(draw);
    }
};

TEST_F(LanguageSwitch, TheCompactSwitchChangesTheLanguageAndLeavesOnlyTheRestartMessage) {
    // With the login off, the chain does not pick a language or open screens over the switch; the
    // test sets the language itself.
    Build([](LOADER_Script& l) { l.LoginEnabled = false; });
    KES::GV::get().USER.Language = SystemLanguage::English;
    Draw([this] { login->Make_LangSelectorButts_COMPACT({10, 10, 300, 30}, "h5_center"); });
    Run({}, 3);
    // A message already waiting when the switch is clicked. The count of one afterwards shows that
    // it was removed and not just pushed down.
    flash->FH.AddMsg(std::make_shared<FlashMsg>("an earlier message", 5.0f));
    // The click finds the button by its caption, so the leading spaces have to match too.
    Run({}, 0, "click \"    Language: ENGLISH\"\nwait 1");
    EXPECT_EQ(KES::GV::get().USER.Language, SystemLanguage::Spanish);
    EXPECT_EQ(Settings().getString("CustomLang"), "Spanish");
    ASSERT_EQ(flash->FH.count, 1);
    // The message is already in the new language, although the rest of the interface waits for the
    // restart.
    EXPECT_EQ(flash->FH.msg_array[0]->msg, "Por favor, reinicia la app para aplicar el nuevo lenguaje");
    EXPECT_FLOAT_EQ(flash->FH.msg_array[0]->duration, 20.0f);
    // Back: the Spanish caption switches to English.
    Run({}, 0, "click \"    Idioma: ESPAÑOL\"\nwait 1");
    EXPECT_EQ(KES::GV::get().USER.Language, SystemLanguage::English);
    EXPECT_EQ(Settings().getString("CustomLang"), "English");
    // Again at the front of the list, so the second switch has cleared the Spanish message as the
    // first one cleared its predecessor.
    EXPECT_EQ(flash->FH.msg_array[0]->msg, "Please, restart the app to apply new language");
}

TEST_F(LanguageSwitch, AStoredChoiceInOtherCaseCountsAsNone) {
    platform::SystemInfo::setSystemLanguage(SystemLanguage::French);
    // The stored name is compared letter by letter, so this is not taken for Spanish and the
    // selector opens as on a first start.
    Settings().setString("CustomLang", "spanish");
    Settings().save();
    Build();
    Run({}, 40);
    EXPECT_EQ(login->Login_TASK_, Login_TASK::LanguageSelector);
    // Changing the device language while the selector waits shows that it is asked again in each
    // frame. Spanish is on offer, so the choice is made without a click and the stored value is
    // replaced by the proper spelling.
    platform::SystemInfo::setSystemLanguage(SystemLanguage::Spanish);
    Run({}, 3);
    EXPECT_EQ(Settings().getString("CustomLang"), "Spanish");
    EXPECT_NE(login->Login_TASK_, Login_TASK::LanguageSelector);
}

} // namespace
