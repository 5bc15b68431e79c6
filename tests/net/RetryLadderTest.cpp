// The retry ladder on the frame clock: two silent retries five seconds apart, four windows that
// wait for the user's reconnect, then the give-up with "Connection LOST"; the asset-server
// switch; one window at a time; and broken package items, which take the same path.
#include "ReplyFixture.h"

#include "core/AtlasNotFound.h"
#include "net/CacheLib.h"
#include "net/ConnectionErrorWindows.h"
#include "net/GV_packs_OFFMODE.h"
#include "net/RetryLadder.h"
#include "peer/ProtocolCodec.h"
#include "peer/ReplyFaults.h"
#include "platform/base/LogCapture.h"
#include "support/system/PackWriter.h"

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;
using atlas::peer::Fault;
using atlas::test::runFrames;
using KES::GV_packs::ConnectioState;
using platform::FrameClock;
using platform::LogLevel;

constexpr int kFiveSeconds = 320; // frames at 1/64 s

class RetryLadder : public atlas::test::ReplyFixture {
  protected:
    void SetUp() override {
        ReplyFixture::SetUp();
        Tiempo_Entre_Intentos_De_Descarga = 0;
        // Every request gets a reply that passes the reply check but has no type.
        transport->setHandler([this](const platform::HttpRequestSpec& outgoing) {
            const auto decoded =
                atlas::peer::ProtocolCodec::decode(atlas::peer::toPeerRequest(outgoing), keys);
            if (decoded.instruction() != "DeleteUPLOAD") sentFrames.push_back(FrameClock::frameCount());
            return platform::FakeReply::text(200, atlas::peer::faultyBody(Fault::tipoTooEarly, ""), 1);
        });
        auto processing = net().ProcessingFX;
        net().SetProcessingFX([this, processing](const KES::FxArgs& e) {
            failedFrames.push_back(FrameClock::frameCount());
            processing.invoke(e);
        });
    }
    // Runs frames, pressing reconnect whenever a waiting window is open.
    void runPressingReconnect(int frames, const std::function<void()>& eachFrame = {}, int pressAfter = 10) {
        for (int i = 0; i < frames; ++i) {
            runFrames(1);
            if (eachFrame) eachFrame();
            const auto shown = opened();
            if (!shown.empty() && shown.back().message != kReconnectingMessage &&
                shown.back().title == kConnectionErrorTitle &&
                FrameClock::frameCount() - shown.back().frame >= pressAfter)
                net().Reconnecting = true;
        }
    }

    atlas::peer::PeerKeys keys = atlas::peer::PeerKeys::fromRunConfig();
    std::vector<int64_t> sentFrames;
    std::vector<int64_t> failedFrames;
};

TEST_F(RetryLadder, TwoSilentRetriesFiveSecondsApartThenWindows) {
    platform::LogCapture log;
    auto TI = task("d1");
    ComunicateWithSever(TI, I::DeleteITEM, {"d1"});
    runFrames(3 * kFiveSeconds);
    ASSERT_GE(failedFrames.size(), 3u);
    ASSERT_GE(sentFrames.size(), 3u);
    // A retry goes out exactly five seconds after the failure, with no window.
    EXPECT_EQ(sentFrames[1] - failedFrames[0], kFiveSeconds);
    EXPECT_EQ(sentFrames[2] - failedFrames[1], kFiveSeconds);
    EXPECT_EQ(log.count(LogLevel::Message, "Intentar_Descarga_de_nuevo : Intento  0"), 1);
    EXPECT_EQ(log.count(LogLevel::Message, "Intentar_Descarga_de_nuevo : Intento  1"), 1);
    EXPECT_EQ(log.count(LogLevel::Message, "Show_SSW : Intento  2"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "Desechando el server:"), 0); // a main-server request
    // The third failure opened the waiting window at once and keeps it open, once a second.
    const auto shown = opened();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().frame, failedFrames[2]);
    EXPECT_EQ(shown.front().title, kConnectionErrorTitle);
    EXPECT_EQ(shown.front().message, ConnectionErrorMessage("FORMAT_ERROR"));
    EXPECT_NE(shown.front().message.find("ERROR ID:[FORMAT_ERROR]   ES#"), std::string::npos);
    EXPECT_NE(shown.front().message.find("ERROR ID:[FORMAT_ERROR] EN#"), std::string::npos);
    EXPECT_FALSE(shown.front().backButton);
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].frame - shown[i - 1].frame, 64);
    EXPECT_EQ(sentFrames.size(), 3u); // nothing more until reconnect is pressed
    EXPECT_EQ(net().Connection, ConnectioState::Lost);
    EXPECT_FALSE(TI->ready);
}

TEST_F(RetryLadder, ReconnectRetriesFiveSecondsLaterAndClosesTheWindow) {
    ComunicateWithSever(task("d1"), I::DeleteITEM, {"d1"});
    runFrames(3 * kFiveSeconds);
    ASSERT_EQ(failedFrames.size(), 3u);
    windows.clear();
    net().Reconnecting = true;
    const int64_t pressed = FrameClock::frameCount();
    runFrames(kFiveSeconds + 70);
    ASSERT_GE(windows.size(), 2u);
    EXPECT_EQ(windows[0].message, kReconnectingMessage);
    EXPECT_LE(windows[0].frame - pressed, 64);
    EXPECT_EQ(sentFrames[3] - windows[0].frame, kFiveSeconds);
    EXPECT_TRUE(windows[1].close);
    EXPECT_LE(windows[1].frame - sentFrames[3], 1);
}

TEST_F(RetryLadder, TheSeventhFailureGivesUpAndFailsEveryTaskItem) {
    platform::LogCapture log;
    auto TI = task("d1");
    ComunicateWithSever(TI, I::DeleteITEM, {"d1"});
    // Another request queued while the last try is out is never answered: it fails at the give-up.
    auto stranded = task("s1");
    runPressingReconnect(40 * kFiveSeconds, [&] {
        if (sentFrames.size() == 7 && net().descargas_pendientes == 0 && !stranded->ready)
            ComunicateWithSever(stranded, I::DeleteUPLOAD, {"s1"});
    });
    EXPECT_EQ(sentFrames.size(), 7u);
    EXPECT_TRUE(stranded->ready);
    EXPECT_TRUE(stranded->error);
    EXPECT_EQ(stranded->server_msg, "Connection LOST");
    EXPECT_EQ(log.count(LogLevel::Message, "Show_SSW : Intento  5"), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "SERVER CONECTION ERROR"), 1);
    EXPECT_TRUE(TI->ready);
    EXPECT_TRUE(TI->error);
    EXPECT_EQ(TI->server_msg, "FORMAT_ERROR");
    const auto shown = opened();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().title, kFinalTitle);
    EXPECT_EQ(shown.back().message, kFinalMessage);
    EXPECT_FALSE(shown.back().backButton);
    EXPECT_EQ(platform::Scene::current().routines().activeCount(net().DownloaderMH.get()), 0u);
    EXPECT_EQ(net().Connection, ConnectioState::Lost);
    // After the give-up a lookup is answered at once instead of waiting for ever.
    auto late = task("late");
    resources().Buscar_RECURSO_O_DESCARGAR(late, "late", Recipiente(), I::DownloadMESH);
    runFrames(2);
    EXPECT_TRUE(late->ready);
    EXPECT_TRUE(late->error);
    // So is a request queued straight to the server: it ends with the give-up's error, unsent.
    auto direct = task("direct");
    ComunicateWithSever(direct, I::DeleteITEM, {"direct"});
    runFrames(2);
    EXPECT_TRUE(direct->ready);
    EXPECT_TRUE(direct->error);
    EXPECT_EQ(direct->server_msg, "Connection LOST");
    EXPECT_EQ(sentFrames.size(), 7u);
}

TEST_F(RetryLadder, AGivenUpPackageFailsEverySubRequest) {
    std::vector<std::shared_ptr<KES::TASK_lib::TASK_ITEM>> items;
    for (const char* id : {"m1", "m2", "m3"}) {
        items.push_back(task(id));
        resources().Buscar_RECURSO_O_DESCARGAR(items.back(), id, Recipiente(), I::DownloadMESH);
    }
    platform::LogCapture log;
    runPressingReconnect(40 * kFiveSeconds);
    EXPECT_EQ(sentFrames.size(), 7u);
    // An asset-server request switches servers before every retry but the first.
    EXPECT_EQ(log.count(LogLevel::Warning, "Desechando el server:  "), 5);
    EXPECT_EQ(log.count(LogLevel::Warning, "NEW server:  "), 5);
    for (const auto& TI : items) {
        EXPECT_TRUE(TI->ready) << TI->ITEM_ID;
        EXPECT_TRUE(TI->error) << TI->ITEM_ID;
        EXPECT_EQ(TI->server_msg, "FORMAT_ERROR");
    }
}

TEST_F(RetryLadder, ASecondFailureWaitsForTheWindowOfTheFirstAndOpensNone) {
    ComunicateWithSever(task("d1"), I::DeleteITEM, {"d1"});
    runFrames(3 * kFiveSeconds);
    ASSERT_EQ(failedFrames.size(), 3u);
    // Another request fails while the first one's window holds the link.
    auto other = request(I::DeleteUPLOAD, "u1", task("u1"));
    other->intentos = 2;
    auto DeC = std::make_shared<DESCARGA_EN_CURSO>(other);
    DeC->ONLINE_ERROR = DeC->error = true;
    DeC->error_message = "WWW ERROR: second";
    Add_Procesamientos_Pendiente(DeC);
    runFrames(200);
    for (const auto& w : opened())
        EXPECT_EQ(w.message.find("second"), std::string::npos);
    net().Reconnecting = true;
    runFrames(3 * kFiveSeconds);
    for (const auto& w : opened())
        EXPECT_EQ(w.message.find("second"), std::string::npos);
    EXPECT_EQ(other->intentos, 3); // retried without a window of its own
}

TEST_F(RetryLadder, ABrokenPackageItemTakesTheFailurePathOfItsOwnRequest) {
    // A package part has no request row of its own; its broken reply is still a failed reply.
    platform::LogCapture log;
    auto TI = task("m1");
    auto part = request(I::DownloadMESH, "m1", TI, false);
    deliver(part, "not a reply at all");
    EXPECT_EQ(net().Connection, ConnectioState::Lost);
    EXPECT_EQ(net().Reconnecting_DP, part);
    EXPECT_EQ(log.count(LogLevel::Message, "Intentar_Descarga_de_nuevo : Intento  0       m1"), 1);
    EXPECT_EQ(net().DESCARGAS_PENDIENTES_ARRAY.FirstHolding("m1"), nullptr) << "not asked again at once";
    runFrames(kFiveSeconds - 2);
    EXPECT_TRUE(sentFrames.empty());
    runFrames(12);
    ASSERT_FALSE(sentFrames.empty()) << "sent again after five seconds";
    EXPECT_EQ(part->intentos, 1);
    EXPECT_FALSE(TI->ready);
    EXPECT_TRUE(opened().empty());
}

TEST_F(RetryLadder, ABrokenCachedCopyIsDeletedAndFetchedOnTheFailurePath) {
    namespace C = KES::CACHE_lib;
    ASSERT_TRUE(C::WriteDataCache(ResourceInf("m1"), I::DownloadMESH, atlas::test::bytesOf("not a reply")));
    C::VolatilCache_Prepare();
    ASSERT_TRUE(C::IsOnCache(ResourceInf("m1")));
    auto TI = task("m1");
    resources().Buscar_RECURSO_O_DESCARGAR(TI, "m1", Recipiente(), I::DownloadMESH);
    runFrames(2);
    EXPECT_FALSE(C::IsOnCache(ResourceInf("m1"))) << "the broken copy is not served again";
    EXPECT_EQ(net().Connection, ConnectioState::Lost);
    EXPECT_TRUE(sentFrames.empty());
    runFrames(kFiveSeconds + 10);
    EXPECT_FALSE(sentFrames.empty()) << "fetched from the server after five seconds";
    EXPECT_FALSE(TI->ready);
}

TEST_F(RetryLadder, OfflineABrokenCachedCopyFailsAtOnceAsNotFoundAndNothingIsSent) {
    namespace C = KES::CACHE_lib;
    ASSERT_TRUE(C::WriteDataCache(ResourceInf("m1"), I::DownloadMESH, atlas::test::bytesOf("not a reply")));
    C::VolatilCache_Prepare();
    KES::GV::get().OFFMODE.offline = true;
    platform::LogCapture log;
    auto TI = task("m1");
    resources().Buscar_RECURSO_O_DESCARGAR(TI, "m1", Recipiente(), I::DownloadMESH);
    runFrames(2);
    EXPECT_EQ(log.count(LogLevel::Error, "Broken resource in offline mode:  m1   FORMAT_ERROR"), 1);
    EXPECT_TRUE(TI->ready);
    EXPECT_TRUE(TI->error);
    const auto marker =
        std::dynamic_pointer_cast<KES::ATLAS_NOTFOUND>(resources().Resources_ARRAY.Find("m1"));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->error_msg, KES::GV_packs::OFFMODE::MissMessage);
    EXPECT_FALSE(C::IsOnCache(ResourceInf("m1"))) << "the broken copy is not served again";
    // No retry and no connection window: there is no server to ask.
    EXPECT_NE(net().Connection, ConnectioState::Lost);
    runFrames(kFiveSeconds + 10);
    EXPECT_TRUE(sentFrames.empty());
    EXPECT_TRUE(opened().empty());
}

TEST_F(RetryLadder, TheIdleWaitEndsOnceNothingIsQueuedOrInFlight) {
    ComunicateWithSever(task("d1"), I::DeleteITEM, {"d1"});
    transport->setHandler([](const platform::HttpRequestSpec&) {
        return platform::FakeReply::text(200, atlas::peer::ReplyBuilder::statusReply("ItemDELETED"), 1);
    });
    const auto idle = net().DownloaderMH->startRoutine(Esperar_a_que_la_finalicen_las_descargas());
    EXPECT_FALSE(idle.done());
    ASSERT_TRUE(runUntil([&] { return idle.done(); }, 400));
    EXPECT_EQ(net().descargas_en_curso + net().descargas_pendientes + net().ProcessingPendientes, 0);
}

} // namespace
