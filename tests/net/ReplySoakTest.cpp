// Soak: 2,000 requests (1,000 resource lookups batched into packages and 1,000 status requests)
// through the loopback server, one reply in ten broken at random (late, cut, or a bad body).
// Every task item ends, the tables empty, and nothing crashes or leaks (run under sanitizers).
#include "ReplyFixture.h"

#include "peer/LoopbackServer.h"
#include "peer/LoopbackTls.h"
#include "peer/ReplyFaults.h"
#include "platform/base/LogCapture.h"

#include <chrono>
#include <mutex>
#include <random>
#include <thread>

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;
using atlas::peer::DecodedRequest;
using atlas::peer::Fault;
using atlas::peer::PeerReply;
using atlas::peer::PeerRequest;
using atlas::peer::ReplyBuilder;
using KES::GV_packs::ConnectioState;

// One reply in ten gets one of these faults.
const Fault kFaults[] = {Fault::delay,     Fault::truncated, Fault::emptyBody,    Fault::htmlPage,
                         Fault::notKedata, Fault::badBase64, Fault::tipoTooEarly, Fault::http404};

// The mutex guards the generator and the counters, since `next` is called from the server's
// handlers and `faults` from the test. The fixed seed repeats the sequence of draws, but which
// request meets which fault still depends on the order in which replies are made.
class FaultDraw {
  public:
    Fault next() {
        std::lock_guard lock(mutex_);
        ++replies_;
        // One of ten equally likely values breaks the reply; a second draw then picks among the
        // eight faults with equal chance.
        if (std::uniform_int_distribution<int>(0, 9)(random_) != 0) return Fault::none;
        ++faults_;
        return kFaults[std::uniform_int_distribution<std::size_t>(0, std::size(kFaults) - 1)(random_)];
    }
    int faults() const {
        std::lock_guard lock(mutex_);
        return faults_;
    }

  private:
    mutable std::mutex mutex_;
    std::mt19937 random_{20240601};
    int replies_ = 0;
    int faults_ = 0;
};

class ReplySoak : public atlas::test::ReplyFixture {
  protected:
    void SetUp() override {
        ReplyFixture::SetUp();
        ASSERT_TRUE(tls_.ok());
        tls_.install(atlas::peer::LoopbackTls::Trust::testOnly);
        server->packageFaults([this](int) { return draw_.next(); }, std::chrono::milliseconds(700));
        // Requests that no route takes get an ItemMOVED status, with a fault drawn from the same
        // source as those of the packages.
        server->router().otherwise([this](const DecodedRequest&, const PeerRequest&) {
            return atlas::peer::applyFault(draw_.next(),
                                           PeerReply::of(ReplyBuilder::statusReply("ItemMOVED")),
                                           std::chrono::milliseconds(700));
        });
        loopback_ = std::make_unique<atlas::peer::LoopbackServer>(tls_.ca(), server->handler(),
                                                                  std::chrono::seconds(300));
        ASSERT_TRUE(loopback_->ok());
        // The base set-up gave placeholder addresses; they can be replaced only now, because the
        // loopback server must be up before its address is known.
        net().mainserver = loopback_->baseUrl();
        net().assetsserver = loopback_->baseUrl();
        net().MaximasDescargasSimultaneas = 3;
        // Answers the error event by asking for a reconnect at once, as nobody sits at the window
        // during the run.
        net().GetErrorFX().add([](const KES::FxArgs&) { net().Reconnecting = true; });
    }
    void TearDown() override {
        // The loopback server answers through the handler of `server`, so it is ended before the
        // base fixture takes down what that handler works with.
        tls_.uninstall();
        loopback_.reset();
        ReplyFixture::TearDown();
    }

    atlas::peer::LoopbackTls tls_;
    std::unique_ptr<atlas::peer::LoopbackServer> loopback_;
    FaultDraw draw_;
};

TEST_F(ReplySoak, TwoThousandRequestsWithOneFaultInTenAllEnd) {
    platform::Log::setConsoleLevel(platform::LogLevel::Error);
    platform::LogCapture log; // keeps the run quiet and lets the log be read afterwards
    const I kinds[] = {I::DownloadESTRUCTURE, I::DownloadMESH,        I::DownloadTEXTURE,
                       I::DownloadHISTOLOGY,  I::DownloadENVIRONMENT, I::DownloadTRANSLATION};
    std::vector<std::shared_ptr<KES::TASK_lib::TASK_ITEM>> items;
    for (int i = 0; i < 1000; ++i) {
        const std::string id = "s" + std::to_string(i);
        items.push_back(task(id));
        // The six kinds are dealt in turn, so 1,000 lookups give 166 or 167 of each. Every pass
        // also queues a status request, which mixes the two sorts of traffic.
        resources().Buscar_RECURSO_O_DESCARGAR(items.back(), id, Recipiente(i), kinds[i % std::size(kinds)]);
        const std::string op = "op" + std::to_string(i);
        items.push_back(task(op));
        ComunicateWithSever(items.back(), I::MoveITEM, {op, "parent"});
    }
    const auto allEnded = [&] {
        return std::all_of(items.begin(), items.end(), [](const auto& TI) { return TI->ready; });
    };
    // The limit is in real time, because transfers do not advance with the frame count. Its 240
    // seconds stay below the 300 given to the loopback server.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    int frames = 0;
    while (!allEnded() && std::chrono::steady_clock::now() < deadline) {
        atlas::test::runFrames(1);
        // A short sleep every fourth frame leaves processor time for the threads that serve the
        // replies.
        if (++frames % 4 == 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_TRUE(allEnded()) << "after " << frames << " frames";
    // The last task can end before the bookkeeping does; these frames let the remaining work drain
    // before the counters are read.
    atlas::test::runFrames(200);
    // Guards against a run that met hardly any faults. The 1,000 status replies alone should bring
    // about 100, so 50 leaves a wide margin.
    EXPECT_GT(draw_.faults(), 50);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "SERVER CONECTION ERROR"), 0);
    EXPECT_EQ(net().descargas_pendientes, 0);
    EXPECT_EQ(net().descargas_en_curso, 0);
    EXPECT_EQ(net().ProcessingPendientes, 0);
    EXPECT_FALSE(net().ProcesandoBytes);
    EXPECT_EQ(net().Connection, ConnectioState::Ready);
    EXPECT_EQ(resources().RECIPIENTES_PENDIENTES.count, 0);
    // Transient faults are retried; only replies cut inside a package fail items for good.
    const auto failed = std::count_if(items.begin(), items.end(), [](const auto& TI) { return TI->error; });
    // With 2,000 items the limit is 200, so at most 199 may end in error.
    EXPECT_LT(failed, static_cast<long>(items.size() / 10));
    // The console level is global, so it is raised again for the tests that follow.
    platform::Log::setConsoleLevel(platform::LogLevel::Message);
}

} // namespace
