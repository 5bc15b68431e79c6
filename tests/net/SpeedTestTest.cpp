// The speed test and the asset-server pick through the fake transport: answered tests give their
// time, failed ones 9999, and the pick stores the chosen server.
#include "QueueFixture.h"

#include "net/AssetServerPick.h"
#include "net/SpeedTest.h"
#include "platform/base/LogCapture.h"
#include "platform/storage/SettingsStore.h"
#include "support/platform/TempDataFolder.h"

namespace {
using namespace KES::ENLACER_lib;
using atlas::test::runFrames;
using platform::FakeReply;

// Each fake server answers the speed test its own way.
FakeReply answer(const platform::HttpRequestSpec& outgoing) {
    // Matching only the start of the address lets the speed test append its script path. The last
    // argument is the delay, and it sets the order of arrival: fast.test (1) answers before
    // ok.test (3).
    const std::string& url = outgoing.url;
    if (url.starts_with("https://ok.test")) return FakeReply::text(200, "<KEDATA><x/></KEDATA>", 3);
    if (url.starts_with("https://fast.test")) return FakeReply::text(200, "<KEDATA></KEDATA>", 1);
    if (url.starts_with("https://err.test")) return FakeReply::failure("refused", 2);
    // The transfer itself succeeds with status 200, so this server can only be failed by looking
    // at the body.
    if (url.starts_with("https://html.test")) return FakeReply::text(200, "<html>maintenance</html>", 2);
    // Hosts not named above, such as slow.test, end up here.
    return FakeReply::text(200, "<KEDATA></KEDATA>", 100000); // never in time
}

// Runs the speed test and the pick as routines on the downloader component, against the fake
// servers above. The settings store is a shared instance, so it is reset before and after each
// test; otherwise a stored PreferedAssetServer could reach the next one.
class SpeedTest : public atlas::test::QueueFixture {
  protected:
    void SetUp() override {
        QueueFixture::SetUp();
        transport->setHandler(answer);
        platform::SettingsStore::resetInstance();
    }
    void TearDown() override {
        platform::SettingsStore::resetInstance();
        QueueFixture::TearDown();
    }
    static platform::Component* host() { return net().DownloaderMH.get(); }
    // Steps the frame clock until the condition holds, for at most 400 frames, so a routine that
    // hangs fails the test instead of blocking it.
    static void runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i)
            runFrames(1);
        // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_TRUE(done());
    }
    // Built before SetUp and destroyed after TearDown, so the folder exists during both resets of
    // the settings store.
    atlas::test::TempDataFolder data_;
};

TEST_F(SpeedTest, AnsweredTestsGiveTheirTimeAndFailedOnes9999) {
    struct Case {
        std::string domain;
        bool answered;
        // Null means that no log line is checked for that server.
        const char* logged;
    } cases[] = {{"https://ok.test", true, "https://ok.test    0kb    :   "},
                 {"https://err.test", false, "refused"},
                 {"https://html.test", false, "<html>maintenance</html>"},
                 {"https://slow.test", false, nullptr}};
    platform::LogCapture log;
    std::vector<std::shared_ptr<AssetServer>> servers;
    for (const auto& c : cases) {
        servers.push_back(std::make_shared<AssetServer>(c.domain));
        host()->startRoutine(RunSpeedTest(servers.back()));
        // No frame has run yet: the flag has to be set as soon as the routine starts, because the
        // wait below takes a cleared flag as finished.
        EXPECT_TRUE(servers.back()->DoingSpeedTest);
    }
    // slow.test finishes as well, although its reply is 100000 away: the speed test gives up by
    // itself within the 400 frames.
    runUntil([&] {
        for (const auto& s : servers)
            if (s->DoingSpeedTest) return false;
        return true;
    });
    for (std::size_t i = 0; i < servers.size(); ++i) {
        SCOPED_TRACE(cases[i].domain);
        if (cases[i].answered) {
            EXPECT_GT(servers[i]->ping, 0);
            EXPECT_LT(servers[i]->ping, 1);
        } else {
            EXPECT_EQ(servers[i]->ping, AssetServer::kFailedPing);
        }
        if (cases[i].logged) {
            EXPECT_EQ(log.count(platform::LogLevel::Message, cases[i].logged), 1);
        }
    }
    // The routines were started in the order of the cases, so the first request belongs to
    // ok.test.
    const auto& sent = transport->requests().front();
    EXPECT_EQ(sent.url, "https://ok.test/ss/speedtester.php");
    EXPECT_EQ(sent.method, platform::HttpMethod::Post);
    EXPECT_TRUE(std::string(sent.body.begin(), sent.body.end()).starts_with("SPEEDTEST="));
}

TEST_F(SpeedTest, ThePickTakesTheServerThatAnsweredFirstAndStoresIt) {
    // The current server is first in the list and the winner third, so neither keeping the current
    // one nor taking the first would pass.
    net().assetsserver_array = {AssetServer("https://slow.test"), AssetServer("https://ok.test"),
                                AssetServer("https://fast.test"), AssetServer("https://err.test")};
    net().assetsserver = "https://slow.test";
    platform::LogCapture log;
    const auto pick = host()->startRoutine(ChooseAssetServer(host()));
    runUntil([&] { return pick.done(); });
    // slow.test and err.test both end at 9999, and fast.test answers before ok.test, so the lowest
    // ping is at index 2.
    EXPECT_EQ(net().assetsserver, "https://fast.test");
    EXPECT_EQ(platform::SettingsStore::instance().getString("PreferedAssetServer"), "https://fast.test");
    EXPECT_EQ(net().assetsserver_array[0].ping, AssetServer::kFailedPing);
    EXPECT_GT(net().assetsserver_array[1].ping, net().assetsserver_array[2].ping);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "https://fast.test"), 1);
}

TEST_F(SpeedTest, ShortListsAreTakenWithoutATest) {
    struct Case {
        std::vector<AssetServer> servers;
        std::string expected;
        const char* logged;
    } cases[] = {{{}, "https://before.test", "No se puede cambiar el assetserver porqueno hay NINGUNO"},
                 {{AssetServer("https://only.test")},
                  "https://only.test",
                  "No se puede cambiar el assetserver porque solo existe 1 "}};
    for (const auto& c : cases) {
        net().assetsserver_array = c.servers;
        net().assetsserver = "https://before.test";
        platform::LogCapture log;
        const auto pick = host()->startRoutine(ChooseAssetServer(host()));
        // With nothing to compare, the pick ends within startRoutine, before a frame runs.
        EXPECT_TRUE(pick.done());
        // An empty list leaves the current server alone, while a single entry replaces it
        // untested.
        EXPECT_EQ(net().assetsserver, c.expected);
        EXPECT_EQ(log.count(platform::LogLevel::Message, c.logged), 1);
    }
    EXPECT_TRUE(transport->requests().empty());
    // Even only.test, which did become the current server, is not stored as preferred.
    EXPECT_FALSE(platform::SettingsStore::instance().hasKey("PreferedAssetServer"));
}

TEST_F(SpeedTest, ATestOfAListedServerOutlivesTheListItCameFrom) {
    net().assetsserver_array = {AssetServer("https://ok.test"), AssetServer("https://fast.test")};
    // The routine starts from an element of the list, and the assignment below replaces that
    // element. The running test must therefore not hold a reference into the vector.
    const auto test = host()->startRoutine(net().assetsserver_array[0].SPEEDTEST());
    // The next welcome reply replaces the list while the test runs.
    net().assetsserver_array = {AssetServer("https://fast.test"), AssetServer("https://ok.test")};
    runUntil([&] { return test.done(); });
    // The two servers have changed places. The result is filed by domain, not by position:
    // fast.test, now at index 0, keeps its untouched 0, and ok.test gets its time at index 1.
    EXPECT_EQ(net().assetsserver_array[0].ping, 0);
    EXPECT_GT(net().assetsserver_array[1].ping, 0);
    EXPECT_LT(net().assetsserver_array[1].ping, AssetServer::kFailedPing);
    EXPECT_FALSE(net().assetsserver_array[1].DoingSpeedTest);
}

TEST_F(SpeedTest, APickWhoseListWasReplacedChangesNothing) {
    net().assetsserver_array = {AssetServer("https://ok.test"), AssetServer("https://fast.test")};
    net().assetsserver = "https://ok.test";
    const auto pick = host()->startRoutine(ChooseAssetServer(host()));
    // The list shrinks from two entries to one, so a position worked out for the old list could
    // lie past the end of the new one.
    net().assetsserver_array = {AssetServer("https://new.test")};
    runUntil([&] { return pick.done(); });
    // The pick still runs to its end, but it neither moves the current server nor writes a ping
    // into the new list.
    EXPECT_EQ(net().assetsserver, "https://ok.test");
    EXPECT_EQ(net().assetsserver_array.front().ping, 0);
}

} // namespace
