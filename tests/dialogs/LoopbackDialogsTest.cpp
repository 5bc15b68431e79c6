// The dialogs' plain GETs over real HTTPS against the loopback peer: the translation service's
// replies and the suggest query, and the cache synchronisation with both headers.
#include "DialogFrames.h"

#include "core/EncBase64.h"
#include "core/EncUrlEscape.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "net/CacheLib.h"
#include "peer/LoopbackServer.h"
#include "peer/LoopbackTls.h"
#include "peer/PeerRouter.h"
#include "platform/base/LocalClock.h"
#include "platform/http/Http.h"
#include "platform/system/SystemInfo.h"
#include "support/system/PackWriter.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace atlas::test {
namespace {

using namespace atlas::peer;
using KES::ENC_lib::UTF8ToBase64;
namespace C = KES::CACHE_lib;

// Runs the dialogs' requests through real TLS connections to a server inside the test process. The
// router decides the replies and records each exchange, while the dialogs receive their results
// through the poll made in every drawn frame. A test therefore registers a reply, triggers the
// dialog, draws frames with RunUntil, and then checks both the dialog's state and the recorded
// requests. The certificates must be installed before the server starts, and the server must be up
// before its address is handed to the program.
class LoopbackDialogs : public DialogFrames {
  public:
    void SetUp() override {
        DialogFrames::SetUp();
        ASSERT_TRUE(tls.ok());
        // Installed before the server is created, which takes its certificates from the same
        // object.
        tls.install(LoopbackTls::Trust::testOnly);
        server = std::make_unique<LoopbackServer>(tls.ca(), router.handler(), std::chrono::seconds(60));
        ASSERT_TRUE(server->ok());
        Start();
        // The address comes from the running server, so this can only follow its successful start.
        KES::Pack::ENLACER().mainserver = server->baseUrl();
        // Replies are handed over during frames: without drawing, a finished request would stay
        // unnoticed.
        drawer->draw = [] { platform::Http::poll(); };
    }
    // Also runs when an assertion in SetUp has failed, in which case the server may still be null;
    // resetting it is then harmless. The sync address is cleared because it is a global that would
    // outlive this test.
    void TearDown() override {
        server.reset();
        tls.uninstall();
        C::SyncCacheURL.clear();
        DialogFrames::TearDown();
    }
    // Frames with a short real pause until `done` (at most 10 s of real time).
    bool RunUntil(const std::function<bool()>& done) {
        // The limit is measured on the real clock because the network needs real time, however far
        // the frames advance the program's own clock.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more, so a condition fulfilled by the very last frame still counts. The
        // predicate runs repeatedly and should have no side effects.
        return done();
    }
    // Returns copies in the order of the exchanges. The query is not part of the path compared.
    std::vector<PeerRequest> At(const std::string& path) {
        std::vector<PeerRequest> found;
        for (const auto& e : router.exchanges())
            if (e.request.path == path) found.push_back(e.request);
        return found;
    }

    LoopbackTls tls;
    PeerRouter router{PeerKeys::fromRunConfig()};
    std::unique_ptr<LoopbackServer> server;
};

TEST_F(LoopbackDialogs, TheTranslationServiceRepliesFillTheTaskOrLeaveItWaiting) {
    struct Case {
        std::string reply;
        std::string id;
        std::size_t suggestions;
    };
    // The cases cover an id alone, an empty suggestion field that must not count as a suggestion,
    // a full reply with one encoded suggestion, and a text without any field, which leaves the id
    // empty.
    const Case cases[] = {
        {"id:7", "7", 0},
        {"id:8\nsug:", "8", 0},
        {"id:12\nen:" + UTF8ToBase64("Skull") + "\nsug:" + UTF8ToBase64("Crâne") + "\npt:40", "12", 1},
        {"no task today", "", 0}};
    for (const auto& c : cases) {
        // The handler refers to the current case, so it is registered anew in each round.
        router.onPlainGet("/ss/comtranslator.php",
                          [&c](const PeerRequest&) { return PeerReply::of(c.reply); });
        // Exchanges pile up over the rounds. Counting them first makes the wait below end on this
        // round's request, not on an earlier one.
        const auto before = At("/ss/comtranslator.php").size();
        notices->GetNewComTransObject("fr");
        ASSERT_TRUE(RunUntil([&] { return At("/ss/comtranslator.php").size() > before; }));
        Frames(10);
        // The result is ignored because the expectation below reports a wrong id. In the last case
        // the expected id is empty and this wait ends at once, so the ten frames before it are
        // what gives the reply time to arrive.
        RunUntil([&] { return notices->CTO.id == c.id; });
        EXPECT_EQ(notices->CTO.id, c.id) << c.reply;
        EXPECT_EQ(notices->CTO.sug.size(), c.suggestions) << c.reply;
    }
    EXPECT_EQ(At("/ss/comtranslator.php").back().query, "act=get&lid=fr");
}

TEST_F(LoopbackDialogs, TheSuggestQueryEscapesEveryValue) {
    router.onPlainGet("/ss/comtranslator.php", [](const PeerRequest&) { return PeerReply::of("ok"); });
    // The id is trimmed and its ampersand becomes %26, or it would split the query. The suggestion
    // is escaped after Base64, whose alphabet contains characters with a meaning of their own in a
    // query.
    notices->SubmitSugestion(" 12&x ", "fr", "Crâne?", "1");
    ASSERT_TRUE(RunUntil([&] { return !At("/ss/comtranslator.php").empty(); }));
    EXPECT_EQ(At("/ss/comtranslator.php")[0].query,
              "act=sug&lid=fr&tid=12%26x&sug=" + KES::ENC_lib::UrlEscape(UTF8ToBase64("Crâne?")) + "&vot=1");
}

TEST_F(LoopbackDialogs, ANetworkErrorLeavesThePageWaiting) {
    KES::Pack::ENLACER().mainserver = "https://127.0.0.1:1";
    // Given a value beforehand so that the empty id checked below proves the request cleared it.
    notices->CTO.id = "old";
    notices->GetNewComTransObject("fr");
    Frames(30);
    EXPECT_EQ(notices->CTO.id, "");
}

TEST_F(LoopbackDialogs, SynchronisationReplacesTheCacheOnlyWithAWholeMatchingPair) {
    TempDataFolder folder;
    const std::int64_t now = platform::LocalClock::ticksFromDateTime({2024, 3, 1, 10, 0, 0});
    // The clock is held still, so the local entry and the remote one are built for the same
    // moment.
    platform::LocalClock::setFake(now);
    ASSERT_TRUE(C::WriteDataCache(KES::ENLACER_lib::ResourceInf("local"),
                                  KES::ENLACER_lib::ATLAS_Instruction::DownloadPAG, bytesOf("L")));
    C::VolatilCache_Prepare();
    // The local index is kept byte for byte, as the yardstick for the rounds that must not change
    // it.
    const Bytes local = readFile(folder.file("cache.inf"));
    C::SyncCacheURL = server->baseUrl() + "/sync";
    CachePairBuilder good(99), other(98);
    good.add("remote", bytesOf("R"), now, "2.0.0.00");
    struct Case {
        int status;
        Bytes inf, dat;
        bool replaced;
    };
    // First an error status despite a readable body, then an index that belongs to other data,
    // then a matching pair. The successful case has to come last: once it has replaced the cache,
    // a comparison with the local copy could no longer hold.
    const Case cases[] = {
        {404, good.inf, good.inf, false}, {200, other.inf, good.dat, false}, {200, good.inf, good.dat, true}};
    for (const auto& c : cases) {
        router.onPlainGet("/sync/inf.php", [&c](const PeerRequest&) {
            return PeerReply::of(std::string(c.inf.begin(), c.inf.end()), c.status);
        });
        router.onPlainGet("/sync/dat.php", [&c](const PeerRequest&) {
            return PeerReply::of(std::string(c.dat.begin(), c.dat.end()), c.status);
        });
        settings->SyncCache_Corr();
        // Reaching this step is taken as the end of the synchronisation, so the files are read
        // only afterwards.
        ASSERT_TRUE(
            RunUntil([&] { return controller->GetCurrentStep() == KES::GUI_lib::GUIStep::dissection; }));
        EXPECT_EQ(readFile(folder.file("cache.inf")) == good.inf, c.replaced) << c.status;
        if (!c.replaced) {
            EXPECT_EQ(readFile(folder.file("cache.inf")), local);
        }
        EXPECT_FLOAT_EQ(settings->SyncCache_percent, c.replaced ? 1 : 0);
    }
    // The data file is checked once, after the successful round; the loop itself looks only at the
    // index.
    EXPECT_EQ(readFile(folder.file("cache.dat")), good.dat);
    for (const auto& r : At("/sync/inf.php")) {
        EXPECT_EQ(r.header("User-Agent"), "KestrovaUserAgent");
        EXPECT_EQ(r.header("Accept-Encoding"), "identity");
    }
}

} // namespace
} // namespace atlas::test
