// The atlas program's start-up against the loopback HTTPS peer, as a user runs it: from empty
// stores through the language choice (a scripted click), the welcome reply, the terms and the
// demo sign-in to the first scene; a second start with a remembered session; and the offline
// edition, which sends nothing at all.
#include "AtlasProcess.h"

#include "peer/AccountServer.h"
#include "peer/BrowsePages.h"
#include "peer/DecodedRequest.h"
#include "peer/LoopbackServer.h"
#include "peer/PeerRouter.h"
#include "peer/TestCa.h"
#include "platform/storage/ProtectedStore.h"
#include "platform/storage/SettingsStore.h"
#include "support/system/PackWriter.h"
#include "support/system/RunConfigText.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using namespace atlas::peer;
using atlas::test::AtlasRun;
using atlas::test::runAtlas;

std::string HomePage() {
    // The page has no sections and so no items; these tests only need it to bring up the first
    // scene.
    return "<framework><url>YndtPTA=</url><interfaz>YnJvd3Nlcg==</interfaz></framework>";
}

// Each test gets its own certificate authority, peer and data folder, and starts the real program
// as often as it needs through run(). Afterwards it compares three views of the same run: the
// program's output, the requests the peer decoded and the stores left on disk.
class StartupRun : public ::testing::Test {
  protected:
    void SetUp() override {
        atlas::test::installTestSecrets();
        ASSERT_TRUE(ca.ok());
        // The router must exist, and have the account and page handlers installed, before the
        // server takes its handler two steps further down.
        router = std::make_unique<PeerRouter>(PeerKeys::fromRunConfig());
        accounts.install(*router);
        pages.install(*router);
        pages.page("bwm=0", HomePage());
        server = std::make_unique<LoopbackServer>(ca, router->handler(), std::chrono::seconds(120));
        ASSERT_TRUE(server->ok());
        // The welcome reply contains the server's own base URL, which is known only once the
        // server is up, so it cannot be set together with the other replies.
        accounts.welcome(AccountServer::welcomeXml(server->baseUrl()));
        // The process id and the test name keep the folders of tests running side by side apart,
        // so no test finds another one's stores.
        dir = fs::temp_directory_path() / ("atlas-startup-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // This also creates the parent folder, which the configuration file in the next step
        // needs.
        fs::create_directories(data());
        std::ofstream(dir / "run.conf") << atlas::test::runConfigText(server->baseUrl(), ca.caFile());
    }
    // The language variable belongs to the whole test process and would otherwise carry over to
    // the next test. The server goes before the folder is deleted.
    void TearDown() override {
        ::unsetenv("LC_ALL");
        server.reset();
        fs::remove_all(dir);
    }
    std::string data() const { return (dir / "data").string(); }
    AtlasRun run(std::vector<std::string> extra) {
        // The frame limit ends the run even if the program never gets to its first scene. The
        // extra arguments come after the common ones.
        std::vector<std::string> args{
            "--headless", "--frames", "1500", "--config", (dir / "run.conf").string(), "--data-dir", data()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runAtlas(args);
    }
    std::vector<DecodedRequest> signIns() const { return router->decodedOf("CheckLOGIN2"); }

    TestCa ca;
    AccountServer accounts;
    BrowsePages pages;
    std::unique_ptr<PeerRouter> router;
    std::unique_ptr<LoopbackServer> server;
    fs::path dir;
};

TEST_F(StartupRun, FromEmptyStoresAScriptedEnglishClickLeadsToTheFirstSceneAsDemo) {
    // A French device: the language selector waits for a choice.
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    // The selector waits for the click, so a generous wait only makes the run independent of load.
    std::ofstream(dir / "input.script") << "wait 120\nclick \"ENGLISH\"\nwait 5\n";
    // The script was written to the test's folder just before; its stream is a temporary, so the
    // file is closed and complete by the time the program opens it.
    const auto result = run({"--input-script", (dir / "input.script").string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.linesWith("First scene: browser home").size(), 1u) << result.output;
    EXPECT_EQ(router->decodedOf("DownloadWELCOME_MSG").size(), 1u);
    // The size is asserted first because the next check indexes into the list.
    ASSERT_EQ(signIns().size(), 1u);
    EXPECT_EQ(signIns()[0].value("Temp_user"), "demo");
    EXPECT_EQ(pages.asked(), (std::vector<std::string>{"bwm=0"}));

    // The store is opened only after the program has exited, so the values are the ones it really
    // wrote to disk.
    platform::SettingsStore settings((fs::path(data()) / "settings.sqlite").string());
    EXPECT_EQ(settings.getInt("LOGINCOUNT"), 1);
    EXPECT_EQ(settings.getString("CustomLang"), "English");
    EXPECT_EQ(settings.getString("TOS_accepted"), "ON");
    EXPECT_EQ(settings.getInt("Quality"), 2);
    // A demo sign-in must leave nothing behind that a later start could take for a remembered
    // session, neither in the settings nor, as the next check shows, in the protected store.
    for (const char* absent : {"LOG_tempUser", "LOG_tempSID", "LOG_tempPass", "LastState_RIGHTLOADED"})
        EXPECT_FALSE(settings.hasKey(absent)) << absent;
    EXPECT_FALSE(platform::ProtectedStore(data()).has("LOG_tempSID"));
}

TEST_F(StartupRun, ARememberedSessionSignsInWithoutInputAndNeverReachesTheLog) {
    // The session given to the peer's account must be the same text that is put into the protected
    // store below, or the sign-in would not match.
    accounts.account("ana", {"42", "secret-pw", "s-remembered", true});
    {
        // The inner block closes the store before the program opens the same file. The user name
        // goes into the settings and the session into the protected store, the split that the
        // checks after the run expect again.
        platform::SettingsStore settings((fs::path(data()) / "settings.sqlite").string());
        settings.setString("CustomLang", "English");
        settings.setString("TOS_accepted", "ON");
        settings.setString("LOG_tempUser", "ana");
        settings.save();
        ASSERT_TRUE(platform::ProtectedStore(data()).setString("LOG_tempSID", "s-remembered"));
    }
    // No script is passed: the language and the accepted terms are already stored, so nothing is
    // left to click.
    const auto result = run({});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.linesWith("First scene: browser home").size(), 1u) << result.output;
    ASSERT_EQ(signIns().size(), 1u);
    EXPECT_EQ(signIns()[0].value("Temp_user"), "ana");
    EXPECT_EQ(signIns()[0].value("Temp_sid"), "s-remembered");
    // The peer's latest session is read after the run, because the program must have replaced the
    // stored one with it.
    const std::string fresh = accounts.lastSession();
    EXPECT_EQ(platform::ProtectedStore(data()).getString("LOG_tempSID"), fresh);
    platform::SettingsStore settings((fs::path(data()) / "settings.sqlite").string());
    EXPECT_EQ(settings.getString("LOG_tempUser"), "ana");
    EXPECT_FALSE(settings.hasKey("LOG_tempSID"));
    // The old session, the new one and the password are each searched for in the whole output, not
    // just in certain lines.
    for (const std::string& secret : {std::string("s-remembered"), fresh, std::string("secret-pw")})
        EXPECT_EQ(result.output.find(secret), std::string::npos) << secret;
}

TEST_F(StartupRun, TheOfflineEditionSignsInFromItsPackAndSendsNoRequestAtAll) {
    atlas::test::PackWriter pack;
    // The pack brings its own copy of the home page, since an offline run may not fetch it from
    // the peer.
    pack.pages = {{"bwm=0", HomePage()}};
    // Both cache parts come from the same builder, so they belong to each other; do not mix parts
    // of two builders.
    atlas::test::CachePairBuilder pair(3);
    pack.cacheDat = pair.dat;
    pack.cacheInf = pair.inf;
    atlas::test::writeFile((fs::path(data()) / "offdata.txt").string(), pack.build());
    const auto result = run({"--offline"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.linesWith("Check offdata - Offline data FOUND").size(), 1u) << result.output;
    EXPECT_EQ(result.linesWith("Offline user").size(), 1u) << result.output;
    EXPECT_EQ(result.linesWith("First scene: browser home").size(), 1u) << result.output;
    // The log and the peer's counter are checked separately, so a request that went out without
    // being logged still fails the test. The configuration names the live peer as usual, which
    // gives such a request somewhere to arrive.
    EXPECT_TRUE(result.linesWith("REQUEST").empty()) << result.output;
    EXPECT_EQ(server->requestCount(), 0);
}

// No pack is written here, so the data folder is empty. The English locale stands in for the click
// on a language, as this run has no script. The welcome request at the end proves that the program
// went online.
TEST_F(StartupRun, WithoutItsPackTheOfflineEditionStartsOnline) {
    ::setenv("LC_ALL", "en_GB.UTF-8", 1);
    const auto result = run({"--offline"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.linesWith("FATAL ERROR - Offline data NOT FOUND").size(), 1u) << result.output;
    EXPECT_EQ(router->decodedOf("DownloadWELCOME_MSG").size(), 1u);
}

} // namespace
