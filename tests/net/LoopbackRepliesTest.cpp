// Replies over real HTTPS from the loopback peer: a looked-up resource arrives, is registered,
// reaches its receiver and completes its task, and comes from the registry the second time; each
// failure form of the peer gives its log line, link state and task outcome.
#include "ReplyFixture.h"
#include "net/CacheIndex.h"
#include "net/CacheStatics.h"

#include "peer/LoopbackServer.h"
#include "peer/LoopbackTls.h"
#include "peer/ReplyRecords.h"
#include "platform/base/LogCapture.h"

#include <chrono>
#include <thread>

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;
using atlas::peer::Fault;
using atlas::peer::LoopbackServer;
using atlas::peer::LoopbackTls;
using KES::GV_packs::ConnectioState;
using platform::LogLevel;

// What reply processing saw of each entry: the link state and the failure text at that moment.
struct Seen {
    ConnectioState link;
    std::string message;
    bool failed;
};

class LoopbackReplies : public atlas::test::ReplyFixture {
  protected:
    void SetUp() override {
        ReplyFixture::SetUp();
        ASSERT_TRUE(tls_.ok());
        tls_.install(LoopbackTls::Trust::testOnly);
        loopback_ = std::make_unique<LoopbackServer>(tls_.ca(), server->handler());
        ASSERT_TRUE(loopback_->ok());
        net().mainserver = loopback_->baseUrl();
        net().assetsserver = loopback_->baseUrl();
        net().MaximasDescargasSimultaneas = 3;
        auto processing = net().ProcessingFX;
        net().SetProcessingFX([this, processing](const KES::FxArgs& e) {
            const auto& DeC = static_cast<const KES::PP_arg&>(e).PP->Data;
            if (DeC) seen.push_back({net().Connection, DeC->error_message, DeC->ONLINE_ERROR});
            processing.invoke(e);
        });
        // The user presses reconnect as soon as a connection-error window waits for it.
        net().GetErrorFX().add([](const KES::FxArgs&) { net().Reconnecting = true; });
    }
    void TearDown() override {
        tls_.uninstall();
        loopback_.reset();
        ReplyFixture::TearDown();
    }
    // Frames with a short real pause until `done` (at most 20 s of real time and 20000 frames).
    static bool runUntilReal(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < 20000 && !done() && std::chrono::steady_clock::now() < deadline; ++i) {
            atlas::test::runFrames(1);
            if (i % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    LoopbackTls tls_;
    std::unique_ptr<LoopbackServer> loopback_;
    std::vector<Seen> seen;
};

TEST_F(LoopbackReplies, ALookedUpResourceArrivesAndComesFromTheRegistryTheSecondTime) {
    auto TI = task("e1");
    resources().Buscar_RECURSO_O_DESCARGAR(TI, "e1", Recipiente(std::string("scene record")),
                                           I::DownloadESTRUCTURE);
    ASSERT_TRUE(runUntilReal([&] { return TI->ready; }));
    EXPECT_FALSE(TI->error) << TI->server_msg;
    const auto held = resources().Resources_ARRAY.Find("e1");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->type, KES::AtlasType::ATLAS_Estructure);
    EXPECT_EQ(held->Str, atlas::peer::ReplyRecords::recordFor("DownloadESTRUCTURE", "e1"));
    EXPECT_EQ(TI->atlas_object, held);
    EXPECT_EQ(server->timesAsked("e1"), 1);
    EXPECT_EQ(net().Connection, ConnectioState::Ready);

    const int requests = loopback_->requestCount();
    auto again = task("e1");
    resources().Buscar_RECURSO_O_DESCARGAR(again, "e1", Recipiente(std::string("another")),
                                           I::DownloadESTRUCTURE);
    atlas::test::runFrames(2);
    EXPECT_TRUE(again->ready);
    EXPECT_EQ(again->atlas_object, held);
    atlas::test::runFrames(20);
    EXPECT_EQ(loopback_->requestCount(), requests);
}

TEST_F(LoopbackReplies, ADownloadedResourceComesFromTheCacheOnTheNextRunWithNoRequest) {
    KES::CACHE_lib::VolatilCache_Prepare();
    auto TI = task("e2");
    resources().Buscar_RECURSO_O_DESCARGAR(TI, "e2", Recipiente(std::string("scene record")),
                                           I::DownloadESTRUCTURE);
    ASSERT_TRUE(runUntilReal([&] { return TI->ready; }));
    ASSERT_FALSE(TI->error) << TI->server_msg;
    const int requests = loopback_->requestCount();

    // The next run: an empty registry, the cache index built again from the files.
    resources().Resources_ARRAY.ResetAllObjs();
    KES::CACHE_lib::ResetStatics();
    KES::CACHE_lib::VolatilCache_Prepare();
    auto again = task("e2");
    resources().Buscar_RECURSO_O_DESCARGAR(again, "e2", Recipiente(std::string("scene record")),
                                           I::DownloadESTRUCTURE);
    ASSERT_TRUE(runUntilReal([&] { return again->ready; }));
    EXPECT_FALSE(again->error) << again->server_msg;
    ASSERT_NE(again->atlas_object, nullptr);
    EXPECT_EQ(again->atlas_object->Str, atlas::peer::ReplyRecords::recordFor("DownloadESTRUCTURE", "e2"));
    atlas::test::runFrames(20);
    EXPECT_EQ(loopback_->requestCount(), requests);

    // Another application version turns the stored record into a miss: it is asked for again.
    resources().Resources_ARRAY.ResetAllObjs();
    KES::GV::get().SOFTWARE.CurrentVersion = "9.9.9.99";
    auto third = task("e2");
    resources().Buscar_RECURSO_O_DESCARGAR(third, "e2", Recipiente(std::string("scene record")),
                                           I::DownloadESTRUCTURE);
    ASSERT_TRUE(runUntilReal([&] { return third->ready; }));
    EXPECT_GT(loopback_->requestCount(), requests);
}

enum class Outcome { recovers, fails, someFail };

struct FailureForm {
    Fault fault;
    const char* logLine; // an error line the failure writes
    ConnectioState link; // the link state when the failed reply reached processing
    Outcome outcome;     // the retry brings the items, or the items end with an error
};

class LoopbackFailureForms : public LoopbackReplies, public ::testing::WithParamInterface<FailureForm> {};

TEST_P(LoopbackFailureForms, GiveTheirLogLineLinkStateAndTaskOutcome) {
    const FailureForm form = GetParam();
    server->packageFaults([fault = form.fault](int number) { return number == 0 ? fault : Fault::none; },
                          std::chrono::milliseconds(1500));
    platform::LogCapture log;
    std::vector<std::shared_ptr<KES::TASK_lib::TASK_ITEM>> items;
    for (const char* id : {"m1", "m2"}) {
        items.push_back(task(id));
        resources().Buscar_RECURSO_O_DESCARGAR(items.back(), id, Recipiente(), I::DownloadMESH);
    }
    ASSERT_TRUE(runUntilReal([&] { return items[0]->ready && items[1]->ready; })) << faultName(form.fault);
    EXPECT_GE(log.count(LogLevel::Error, form.logLine), 1) << form.logLine;
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().link, form.link);
    const auto failed = std::count_if(items.begin(), items.end(), [](const auto& TI) { return TI->error; });
    switch (form.outcome) {
    case Outcome::recovers:
        EXPECT_EQ(failed, 0);
        break;
    case Outcome::fails:
        EXPECT_EQ(failed, 2);
        break;
    case Outcome::someFail:
        EXPECT_GE(failed, 1);
        break;
    }
    if (form.outcome == Outcome::recovers) {
        EXPECT_GE(server->packagesServed(), 2);
        // Only the reply check of the retried transfer gives the link back.
        EXPECT_EQ(net().Connection, ConnectioState::Ready);
    }
    EXPECT_EQ(net().ProcessingPendientes, 0);
    EXPECT_FALSE(net().ProcesandoBytes);
}

using C = ConnectioState;
constexpr Outcome R = Outcome::recovers;
INSTANTIATE_TEST_SUITE_P(
    Faults, LoopbackFailureForms,
    ::testing::Values(FailureForm{Fault::emptyBody, "0 BYTES ERROR:", C::Lost, R},
                      FailureForm{Fault::http404, "0 BYTES ERROR:", C::Lost, R},
                      FailureForm{Fault::blankStart, "TRIMMED empty response", C::Lost, R},
                      FailureForm{Fault::htmlPage, "<HTML.....", C::Lost, R},
                      FailureForm{Fault::doctypePage, "<!DOCTYPE.....", C::Lost, R},
                      FailureForm{Fault::lowercaseHtml, "NOT KEDATA:<html>", C::Lost, R},
                      FailureForm{Fault::notKedata, "NOT KEDATA:Fatal error", C::Lost, R},
                      FailureForm{Fault::delay, "  DOWNLOAD TIMEOUT  ", C::Ready, R},
                      FailureForm{Fault::badBase64, "Base64 layer does not decode", C::Ready, R},
                      FailureForm{Fault::tipoTooEarly, "FORMAT_ERROR:  ", C::Ready, R},
                      FailureForm{Fault::wrongType, "MISMATCH  ", C::Ready, Outcome::fails},
                      FailureForm{Fault::unknownType, "TIPO NO RECONOCIDO:  NOSUCHTYPE", C::Ready,
                                  Outcome::fails},
                      FailureForm{Fault::truncated, "PAQUETE", C::Ready, Outcome::someFail}),
    [](const ::testing::TestParamInfo<FailureForm>& info) {
        return std::string(faultName(info.param.fault));
    });

} // namespace
