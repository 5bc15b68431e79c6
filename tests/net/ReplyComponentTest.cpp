// The reply component: its creation steps in order, the delayed start-up steps hosted on it (so
// that the give-up's stop-all reaches them), the one-shot listing of queued requests, and the
// error report it sends.
#include "QueueFixture.h"

#include "core/EncDigest.h"
#include "net/ErrorReport.h"
#include "net/ReplyState.h"
#include "platform/base/LogCapture.h"

#include <gmock/gmock.h>

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;
using atlas::test::runFrames;
using platform::LogLevel;

// Covers the reply component from its creation to the requests it serves. The creation test builds
// the scene itself on bare FreshGlobals, because its log capture has to run before the component
// exists. The request tests take the ready scene, queue and peer from QueueFixture, queue requests
// with ComunicateWithSever and run frames to let the component act.
class ReplyComponent : public atlas::test::FreshGlobals {};

TEST_F(ReplyComponent, CreationLogsItsStepsAndHostsTheDelayedStartUp) {
    platform::LogCapture log;
    auto& scene = platform::Scene::current();
    scene.createObject("RESOURCES")->addComponent<RESOURCES_Script>();
    scene.createObject("DESERIALIZADOR")->addComponent<Deserializador_Script>();
    scene.start();
    std::vector<std::string> steps;
    // Other parts log during start-up as well, so the lines are filtered by prefix, and their
    // order is kept for the comparison.
    for (const auto& line : log.lines())
        if (line.text.starts_with("Deserializador")) steps.push_back(line.text);
    EXPECT_EQ(steps, (std::vector<std::string>{"Deserializador", "Deserializador 1 ", "Deserializador 2 ",
                                               "Deserializador 3 ", "Deserializador 4 "}));
    auto& net = KES::GV::get().ENLACER;
    ASSERT_NE(net.DownloaderMH.get(), nullptr);
    // Stopped before any frame has run, so the delayed steps are still waiting. If one were hosted
    // elsewhere, the three frames below would let it fill the tables.
    net.DownloaderMH->stopAllRoutines();
    runFrames(3);
    EXPECT_TRUE(net.CTs.empty()) << "the delayed table build ran on another host";
    EXPECT_EQ(KES::GV::get().RESOURCES.Resources_ARRAY.Find("DIFF_NULL"), nullptr);
}

class ReplyComponentRequests : public atlas::test::QueueFixture {};

TEST_F(ReplyComponentRequests, TheSwitchListsTheQueuedRequestsOnce) {
    // Set before the requests are queued, so that both are still waiting when the listing is made.
    net().MaximasDescargasSimultaneas = 0; // nothing starts
    ComunicateWithSever(nullptr, I::DeleteITEM, {"d1"});
    ComunicateWithSever(nullptr, I::MoveITEM, {"m1", "p"});
    // This frame runs before the capture starts, which keeps what queueing logs out of the counts.
    runFrames(1);
    platform::LogCapture log;
    Replies().LogDescargasPendientes = true;
    // Two frames but one listing: the first must clear the switch, or each request would be
    // counted twice.
    runFrames(2);
    EXPECT_FALSE(Replies().LogDescargasPendientes);
    EXPECT_EQ(log.count(LogLevel::Error, "DeleteITEM   "), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "MoveITEM   "), 1);
}

TEST_F(ReplyComponentRequests, TheErrorReportCarriesTheUserTheSchemeHashAndTheLanguage) {
    KES::GV::get().USER.Login("7", "s3ss", "ana", "pw");
    KES::GV::get().USER.Language = platform::SystemLanguage::Spanish;
    // The scheme hash is the MD5 of "SCHEME#" and the user name. The spaces and line breaks are
    // part of the expected text.
    const std::string expected = "Error Reported: it broke\n\n userNAME:  ana \n SCHEME_hash:      " +
                                 KES::ENC_lib::Md5Sum("SCHEME#ana") + "\n Language:   Spanish";
    EXPECT_EQ(ErrorReportText("it broke"), expected);
    platform::LogCapture log;
    auto TI = task("report");
    // The text is 40 bytes long, the size that the log line below must give.
    const std::string typed = "it broke: write to me at ana@example.org";
    ComunicateERROR(typed, TI);
    // Sending takes some frames, so the test waits until the peer has decoded the report.
    ASSERT_TRUE(runFramesUntil([&] { return !router->decodedOf("ReportERROR").empty(); }));
    const auto sent = router->decodedOf("ReportERROR").back();
    EXPECT_EQ(sent.value("ErrorData"), ErrorReportText(typed));
    EXPECT_EQ(sent.value("userID"), "7");
    // What the user typed stays out of the log: only its size and digest are there.
    EXPECT_EQ(log.count(LogLevel::Message, "Error report: 40 bytes, MD5 " + KES::ENC_lib::Md0Sum(typed)), 1);
    EXPECT_FALSE(log.contains("it broke"));
    EXPECT_FALSE(log.contains("ana@example.org"));
}

} // namespace
