// The cache synchronisation: two plain downloads with their headers replace the cache only when
// both arrived whole and belong to one cache; otherwise the cache stays and the page starts over.
#include "DialogFrames.h"

#include "core/GuiTextTable.h"
#include "net/CacheLib.h"
#include "platform/base/LocalClock.h"
#include "platform/http/FakeTransport.h"
#include "platform/http/Http.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/PackWriter.h"

#include <map>
#include <memory>

namespace atlas::test {
namespace {

namespace C = KES::CACHE_lib;
using KES::ENLACER_lib::ATLAS_Instruction;
using KES::ENLACER_lib::ResourceInf;

// One fixed moment serves both as the faked clock and as the date of the remote record, so no
// result depends on when the test runs.
const std::int64_t kNow = platform::LocalClock::ticksFromDateTime({2024, 3, 1, 10, 0, 0});

class CacheSync : public DialogFrames {
  public:
    void SetUp() override {
        DialogFrames::SetUp();
        // Faked before Start() and before the local record is written, so both see the fixed time.
        platform::LocalClock::setFake(kNow);
        Start();
        // One local record gives the cache an index file, which the refused synchronisations must
        // leave byte for byte as it is.
        ASSERT_TRUE(C::WriteDataCache(ResourceInf("local"), ATLAS_Instruction::DownloadPAG, bytesOf("L")));
        C::VolatilCache_Prepare();
        // Read after the prepare step, so this is the index on disk as the synchronisation will
        // find it.
        local = readFile(folder.file("cache.inf"));
        C::SyncCacheURL = "https://sync.example/sync";
        transport = std::make_shared<platform::FakeTransport>([this](const platform::HttpRequestSpec& r) {
            requests.push_back(r);
            const auto file = r.url.substr(r.url.rfind('/') + 1);
            const auto it = replies.find(file);
            // A file nobody serves acts as a network failure, not as an HTTP error; the last check
            // of this suite relies on that by emptying the map.
            return it == replies.end() ? platform::FakeReply::failure("no route") : it->second;
        });
        platform::Http::setTransport(transport);
        // The reply component polls the transport in the program; here the test does.
        drawer->draw = [] { platform::Http::poll(); };
        // The step the controller should return to once a synchronisation ends, whether it
        // succeeded or not.
        controller->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
    }
    void TearDown() override {
        // The address is a namespace variable that outlives the fixture, so it is emptied here for
        // the tests that follow.
        C::SyncCacheURL.clear();
        DialogFrames::TearDown();
    }
    void Serve(int status, const Bytes& inf, const Bytes& dat) {
        replies["inf.php"] = {status, inf, {}, 3};
        replies["dat.php"] = {status, dat, {}, 3};
    }
    // Starts the synchronisation and runs enough frames for both downloads, which follow one
    // another, to arrive and be judged.
    void Sync() {
        settings->SyncCache_Corr();
        Frames(40);
    }

    TempDataFolder folder;
    Bytes local;
    std::shared_ptr<platform::FakeTransport> transport;
    std::map<std::string, platform::FakeReply> replies;
    std::vector<platform::HttpRequestSpec> requests;
};

TEST_F(CacheSync, AMatchingPairReplacesTheCacheAndThePageIsDone) {
    CachePairBuilder remote(99);
    remote.add("remote", bytesOf("R"), kNow, "2.0.0.00");
    Serve(200, remote.inf, remote.dat);
    Sync();
    EXPECT_EQ(readFile(folder.file("cache.inf")), remote.inf);
    EXPECT_EQ(readFile(folder.file("cache.dat")), remote.dat);
    EXPECT_FLOAT_EQ(settings->SyncCache_percent, 1);
    EXPECT_EQ(controller->GetCurrentStep(), KES::GUI_lib::GUIStep::dissection);
    // Fatal, because the two entries are indexed below. The index is asked for first and the data
    // second.
    ASSERT_EQ(requests.size(), 2u);
    // The identity encoding asks the server for an uncompressed body, so the bytes received are
    // those of the file itself.
    for (const auto& r : requests) {
        EXPECT_EQ(r.headers, (decltype(r.headers){{"User-Agent", "KestrovaUserAgent"},
                                                  {"Accept-Encoding", "identity"}}));
    }
    EXPECT_EQ(requests[0].url, "https://sync.example/sync/inf.php");
    EXPECT_EQ(requests[1].url, "https://sync.example/sync/dat.php");
}

TEST_F(CacheSync, TheCaptionReadsFivePercentOnceTheIndexHasArrived) {
    CachePairBuilder remote(99);
    Serve(200, remote.inf, remote.dat);
    // 60 frames is far beyond the 12 run below, so the data cannot arrive and the synchronisation
    // stays halfway.
    replies["dat.php"].framesUntilDone = 60;
    settings->opciones_menu = GUI_AJUSTES::kSyncPage;
    bar->Set_ExtensionInterface(&panels->IF_EXT_AJUSTES);
    settings->SyncCache_Corr();
    bool five = false, hundred = false;
    for (int i = 0; i < 12; ++i) {
        Frame();
        // Collected over all the frames, since the caption need not be there from the first one.
        five |= Starting("         " + KES::TRANS_lib::GuiText(267) + " 5%") != nullptr;
        hundred |= Starting("         " + KES::TRANS_lib::GuiText(267) + " 100%") != nullptr;
    }
    EXPECT_TRUE(five) << "the index has arrived, the data has not started";
    EXPECT_FALSE(hundred);
    EXPECT_EQ(controller->GetCurrentStep(), KES::GUI_lib::GUIStep::SyncCache);
}

TEST_F(CacheSync, AnythingButTwoWholeMatchingRepliesKeepsTheCache) {
    CachePairBuilder a(98), b(99);
    struct Case {
        int status;
        Bytes inf, dat;
    };
    // A good status with index and data from two different caches, a matching pair under status
    // 404, and a good status with nothing in it: each row breaks one condition only.
    const Case cases[] = {{200, a.inf, b.dat}, {404, a.inf, a.dat}, {200, {}, {}}};
    // The rows share one fixture, so each also shows that the page can start again after the
    // refusal before it.
    for (const auto& c : cases) {
        Serve(c.status, c.inf, c.dat);
        Sync();
        EXPECT_EQ(readFile(folder.file("cache.inf")), local) << c.status;
        EXPECT_FLOAT_EQ(settings->SyncCache_percent, 0) << "the page starts over";
        EXPECT_EQ(controller->GetCurrentStep(), KES::GUI_lib::GUIStep::dissection);
    }
    replies.clear();
    Sync();
    EXPECT_EQ(readFile(folder.file("cache.inf")), local) << "a network error";
}

} // namespace
} // namespace atlas::test
