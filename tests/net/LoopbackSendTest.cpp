// The sender and the speed test over real HTTPS against the loopback peer: a GET and a POST go
// out, the server reads their protected fields, and the replies arrive in the transfer records;
// the speed test picks the asset server that answers first.
#include "QueueFixture.h"

#include "net/AssetServerPick.h"
#include "peer/LoopbackServer.h"
#include "peer/LoopbackTls.h"
#include "peer/ReplyBuilder.h"
#include "platform/storage/SettingsStore.h"
#include "support/platform/TempDataFolder.h"

#include <chrono>
#include <thread>

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;
using namespace atlas::peer;

class LoopbackSend : public atlas::test::QueueFixture {
  protected:
    void SetUp() override {
        QueueFixture::SetUp();
        ASSERT_TRUE(tls_.ok());
        tls_.install();
        // Reset here and again in TearDown(), so the server choice saved by the speed test does
        // not leak into another test. The data_ member exists before SetUp() and outlives
        // TearDown(), so both resets run while the folder is in place.
        platform::SettingsStore::resetInstance();
        Tiempo_Entre_Intentos_De_Descarga = 0;
        net().MaximasDescargasSimultaneas = 3;
    }
    void TearDown() override {
        tls_.uninstall();
        platform::SettingsStore::resetInstance();
        QueueFixture::TearDown();
    }
    // Frames with a short real pause until `done` (at most 10 s of real time).
    static bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The check comes before the frame, so a condition that already holds runs no frames at
        // all.
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            atlas::test::runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // Missing bytes and an empty reply both become "", so a test that must tell them apart has to
    // ask has_value() itself.
    static std::string text(const std::optional<std::vector<uint8_t>>& bytes) {
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }

    LoopbackTls tls_;
    atlas::test::TempDataFolder data_;
};

TEST_F(LoopbackSend, ARealGetAndARealPostBringTheirRepliesIntoTheTransferRecords) {
    PeerRouter server(PeerKeys::fromRunConfig());
    // Sends the decoded id back, so finding "img9" in the transfer record proves that the server
    // could read the protected field.
    server.on("DeleteUPLOAD", [](const DecodedRequest& d, const PeerRequest&) {
        return PeerReply::of(ReplyBuilder::statusReply("ItemDELETED", d.value("id")));
    });
    server.on("ReportERROR", [](const DecodedRequest&, const PeerRequest&) {
        return PeerReply::of(ReplyBuilder::statusReply("ErrorREPORTED"));
    });
    LoopbackServer loopback(tls_.ca(), server.handler());
    ASSERT_TRUE(loopback.ok());
    net().mainserver = loopback.baseUrl();
    // The user id given here is the "7" that the server must later decode from the GET's userID
    // field.
    KES::GV::get().USER.Login("7", "s3ss", "ana", "pw");

    ComunicateWithSever(task("get"), I::DeleteUPLOAD, {"img9"});
    ComunicateWithSever(task("post"), I::ReportERROR, {"it broke"});
    ASSERT_TRUE(runUntil([&] { return processed.size() == 2; }));

    // The two transfers may finish in either order, so the expected reply is chosen by instruction
    // and not by position.
    for (const auto& PP : processed) {
        const auto& DeC = *PP->Data;
        SCOPED_TRACE(InstructionName(DeC.DP->Instruction));
        EXPECT_FALSE(DeC.WWWerror.has_value()) << DeC.WWWerror.value_or("");
        EXPECT_EQ(DeC.percent, 1);
        const std::string expected = DeC.DP->Instruction == I::DeleteUPLOAD
                                         ? ReplyBuilder::statusReply("ItemDELETED", std::string("img9"))
                                         : ReplyBuilder::statusReply("ErrorREPORTED");
        EXPECT_EQ(text(DeC.bytes), expected);
    }
    const auto get = server.decodedOf("DeleteUPLOAD");
    const auto post = server.decodedOf("ReportERROR");
    ASSERT_EQ(get.size(), 1u);
    ASSERT_EQ(post.size(), 1u);
    EXPECT_EQ(get.front().value("userID"), "7");
    EXPECT_EQ(post.front().value("ErrorData"), "it broke");
    for (const auto& e : server.exchanges()) {
        if (e.request.method == "GET") {
            EXPECT_EQ(e.request.header("Content-Length"), "1") << "the one-space body";
        } else {
            EXPECT_EQ(e.request.path, "/ss/comsecure.php");
        }
    }
    EXPECT_EQ(net().descargas_en_curso, 0);
}

TEST_F(LoopbackSend, AnUntrustedServerIsATransportError) {
    // Has to come after the install() in SetUp() and before the send, so that the request meets a
    // server whose authority is no longer accepted.
    tls_.distrust();
    PeerRouter server(PeerKeys::fromRunConfig());
    LoopbackServer loopback(tls_.ca(), server.handler());
    ASSERT_TRUE(loopback.ok());
    net().mainserver = loopback.baseUrl();
    ComunicateWithSever(task("post"), I::ReportERROR, {"x"});
    // A failed transfer must still reach processing, otherwise this wait would run into its time
    // limit.
    ASSERT_TRUE(runUntil([&] { return processed.size() == 1; }));
    const auto& DeC = *processed.front()->Data;
    EXPECT_TRUE(DeC.WWWerror.has_value() && !DeC.WWWerror->empty());
    // The bytes must be absent, not merely empty, which separates a transport failure from an
    // empty reply.
    EXPECT_FALSE(DeC.bytes.has_value());
    EXPECT_TRUE(server.exchanges().empty());
}

TEST_F(LoopbackSend, TheSpeedTestPicksTheAssetServerThatAnswersFirst) {
    PeerRouter slowRouter(PeerKeys::fromRunConfig());
    slowRouter.onSpeedTest([](const PeerRequest&) {
        PeerReply reply = PeerReply::of("<KEDATA></KEDATA>");
        reply.delay = std::chrono::milliseconds(1500); // well apart from the fast one on a loaded machine
        return reply;
    });
    // Sets no speed test handler, so it gives the router's own answer without the added 1500 ms.
    PeerRouter fastRouter(PeerKeys::fromRunConfig());
    LoopbackServer slow(tls_.ca(), slowRouter.handler());
    LoopbackServer fast(tls_.ca(), fastRouter.handler());
    ASSERT_TRUE(slow.ok() && fast.ok());
    // The slow server is listed first and is also the current choice, so neither taking the first
    // entry nor leaving the setting alone can pass.
    net().assetsserver_array = {AssetServer(slow.baseUrl()), AssetServer(fast.baseUrl())};
    net().assetsserver = slow.baseUrl();
    auto* host = net().DownloaderMH.get();
    const auto pick = host->startRoutine(ChooseAssetServer(host));
    // The routine advances with the frames that runUntil() runs. The limit of 10 seconds leaves
    // room even for the slow reply.
    ASSERT_TRUE(runUntil([&] { return pick.done(); }));
    EXPECT_EQ(net().assetsserver, fast.baseUrl());
    // The winner must be stored in the settings as well as in the running state.
    EXPECT_EQ(platform::SettingsStore::instance().getString("PreferedAssetServer"), fast.baseUrl());
    // Both servers must have been asked exactly once, so the pick rests on a real comparison and
    // not on a probe that was skipped or repeated.
    EXPECT_EQ(slow.requestCount("/ss/speedtester.php"), 1);
    EXPECT_EQ(fast.requestCount("/ss/speedtester.php"), 1);
}

} // namespace
