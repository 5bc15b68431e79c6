// The per-frame scheduler: the simultaneous limit, the five-frame gap, the link states, and the
// speed estimate.
#include "QueueFixture.h"

#include "net/DownloadScheduler.h"
#include "net/DownloadSpeed.h"
#include "platform/base/LogCapture.h"

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;
using atlas::test::runFrames;
using KES::GV_packs::ConnectioState;

class DownloadScheduler : public atlas::test::QueueFixture {
  protected:
    // Each report gets its own task id ("r0", "r1", ...), so no two of them concern the same item
    // and the limit and the gap are what hold them back.
    void queueReports(int count) {
        for (int i = 0; i < count; ++i)
            ComunicateWithSever(task("r" + std::to_string(i)), I::ReportERROR, {"e"});
    }
    // Requests sent after each of `frames` frames.
    std::vector<std::size_t> sentPerFrame(int frames) {
        std::vector<std::size_t> sent;
        for (int i = 0; i < frames; ++i) {
            runFrames(1);
            sent.push_back(transport->requests().size());
            EXPECT_LE(net().descargas_en_curso, net().MaximasDescargasSimultaneas);
        }
        return sent;
    }
    // Wraps the router's handler so that a reply comes after `polls` polls. Call it before the
    // requests start; a large number keeps them in transfer for the length of a test.
    void answerAfter(int polls) { transport->setHandler(atlas::peer::fakeHandler(router->handler(), polls)); }
};

TEST_F(DownloadScheduler, StartsUpToTheLimitThenKeepsAFiveFrameGap) {
    net().MaximasDescargasSimultaneas = 3;
    // No gap is left to wait out, so the count of three starts in frame 1 depends on the limit
    // alone.
    Tiempo_Entre_Intentos_De_Descarga = 0;
    queueReports(10);
    std::vector<int> startFrames; // one entry per start
    // The bound of 400 frames turns a scheduler that stalls into a failed assertion below instead
    // of an endless loop.
    for (int frame = 1; frame <= 400 && transport->requests().size() < 10; ++frame) {
        const std::size_t before = transport->requests().size();
        // Read before the frame runs, so a transfer that ends during the frame still counts
        // against the limit: with 2 in transfer, one start passes and two fail.
        const int inTransfer = net().descargas_en_curso;
        runFrames(1);
        const std::size_t started = transport->requests().size() - before;
        EXPECT_LE(static_cast<int>(started) + inTransfer, 3) << "frame " << frame;
        for (std::size_t i = 0; i < started; ++i)
            startFrames.push_back(frame);
    }
    ASSERT_EQ(startFrames.size(), 10u);
    EXPECT_EQ(std::count(startFrames.begin(), startFrames.end(), 1), 3) << "three in the first frame";
    for (std::size_t i = 1; i < startFrames.size(); ++i)
        if (startFrames[i] != startFrames[i - 1]) {
            // Equal neighbours belong to one batch and are skipped. Starts at 1, 1, 1, 6 are
            // compared once, as 6 - 1 = 5, which just passes.
            EXPECT_GE(startFrames[i] - startFrames[i - 1], 5);
        }
    EXPECT_EQ(net().descargas_pendientes, 0);
}

TEST_F(DownloadScheduler, NothingMoreStartsWhileTheTransfersRun) {
    net().MaximasDescargasSimultaneas = 3;
    answerAfter(100);
    queueReports(5);
    // Twenty frames are four gaps, so the gap cannot explain why the last two of the five requests
    // stay pending; the full limit does.
    runFrames(20);
    EXPECT_EQ(transport->requests().size(), 3u);
    EXPECT_EQ(net().descargas_en_curso, 3);
    EXPECT_EQ(net().descargas_pendientes, 2);
}

TEST_F(DownloadScheduler, ARequestAfterAQuietPeriodStartsInTheSameFrame) {
    // Ten idle frames outlast the five-frame gap, so the wait is over before the request is
    // queued.
    runFrames(10);
    queueReports(1);
    runFrames(1);
    EXPECT_EQ(transport->requests().size(), 1u);
}

TEST_F(DownloadScheduler, NothingStartsWhileTheLinkIsLostNorWithANegativeCount) {
    // Each case spoils one condition: a lost link with the correct count of 1, or a ready link
    // with a count of -1.
    struct Case {
        const char* what;
        ConnectioState connection;
        int pendingCount;
    } cases[] = {{"lost", ConnectioState::Lost, 1}, {"negative count", ConnectioState::Ready, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        queueReports(1);
        net().Connection = c.connection;
        // Set after queueReports, which queues a real request. In the second case that request is
        // still in the array while the counter says -1.
        net().descargas_pendientes = c.pendingCount;
        // A nonzero mark: if it is still 3 after ten frames, the scheduler has not even counted
        // the gap down.
        Tiempo_Entre_Intentos_De_Descarga = 3;
        runFrames(10);
        EXPECT_EQ(transport->requests().size(), 0u);
        EXPECT_EQ(Tiempo_Entre_Intentos_De_Descarga, 3);
        // Rebuilding drops the request and the link state of this case. The communication types go
        // with the old globals and must be created again before the next request is queued.
        KES::GV::Rebuild();
        net().CTs = CreateComunicationTypes();
    }
}

TEST_F(DownloadScheduler, WhileReconnectingOnlyTheRetriedRequestStarts) {
    net().MaximasDescargasSimultaneas = 3;
    answerAfter(1000); // no reply changes the link state meanwhile
    queueReports(2);
    // One of the two queued requests is named as the retried one; the other must stay behind until
    // the link is ready.
    const auto retried = net().DESCARGAS_PENDIENTES_ARRAY.Snapshot().back();
    net().Connection = ConnectioState::Reconnecting;
    net().Reconnecting_DP = retried;
    runFrames(1);
    ASSERT_EQ(transport->requests().size(), 1u);
    // Starting the retried request uses it up: the pointer is cleared and the entry leaves the
    // pending array, so it cannot start twice.
    EXPECT_EQ(net().Reconnecting_DP, nullptr);
    EXPECT_FALSE(net().DESCARGAS_PENDIENTES_ARRAY.Contains(retried->Key()));
    // Ten frames cover two gaps and one of three slots is taken, so the link state is what holds
    // the second request back.
    runFrames(10);
    EXPECT_EQ(transport->requests().size(), 1u);
    net().Connection = ConnectioState::Ready;
    runFrames(10);
    EXPECT_EQ(transport->requests().size(), 2u);
}

TEST_F(DownloadScheduler, ReconnectingWithoutARetriedRequestIsLoggedEachFrame) {
    net().Connection = ConnectioState::Reconnecting;
    platform::LogCapture log;
    runFrames(3);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "Imposible reconnectar - Reconnecting_DP"), 3);
}

TEST_F(DownloadScheduler, ARequestForAnItemInTransferWaitsForThatTransfer) {
    answerAfter(10); // longer than the gap
    Tiempo_Entre_Intentos_De_Descarga = 0;
    ComunicateWithSever(task("H1"), I::SaveHISTOLOGY, {"first"}, "H1");
    runFrames(1);
    ASSERT_EQ(transport->requests().size(), 1u);
    ComunicateWithSever(task("H1"), I::SaveHISTOLOGY, {"second"}, "H1");
    // The ten polls outlast the gap, so the shared key "H1" is what delays the second request. The
    // loop ends on the frame that sends it, when the first has been processed.
    for (int i = 0; i < 300 && transport->requests().size() < 2; ++i) {
        EXPECT_LE(net().DESCARGAS_EN_CURSO_ARRAY.size(), 1u);
        runFrames(1);
    }
    EXPECT_EQ(transport->requests().size(), 2u);
    EXPECT_EQ(processed.size(), 1u) << "the first had ended before the second started";
}

TEST_F(DownloadScheduler, WithoutANetworkHostNothingStarts) {
    platform::Scene::current().destroy(*platform::Scene::current().find("DESERIALIZADOR"));
    runFrames(1);
    queueReports(1);
    platform::LogCapture log;
    // Six frames are one more than the gap, so at least one start is attempted. The request is not
    // lost by it: the count stays 1.
    runFrames(6);
    EXPECT_EQ(transport->requests().size(), 0u);
    EXPECT_GE(log.count(platform::LogLevel::Error, "no network host"), 1);
    EXPECT_EQ(net().descargas_pendientes, 1);
}

TEST(DownloadSpeed, TheEstimateFollowsLargeTimedTransfers) {
    struct Case {
        float average;
        double length;
        float seconds;
        float expected;
    } cases[] = {
        {0, 10000, 1, 0},         // not above the threshold
        {500, 10000, 1, 500},     // unchanged
        {0, 20000, 2, 10000},     // the first large transfer sets its own speed
        {10000, 40000, 2, 15000}, // then the mean
        {10000, 40000, 0, 10000}, // untimed transfers say nothing
        {10000, 40000, -1, 10000},
    };
    // The last argument is the threshold, and a length must exceed it: 10000 changes nothing.
    // 40000 in 2 s is 20000, and its mean with 10000 is 15000.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(NextAverageSpeed(c.average, c.length, c.seconds, 10000), c.expected);
}

} // namespace
