// The transfer watch and the reply check: the body rules on the first bytes, the link state and
// failure marks they leave, the time limits counted on the frame clock, and the wait for a
// second without pointer buttons before a reply is processed.
#include "ReplyFixture.h"

#include "core/EncBase64.h"
#include "net/NetStatics.h"
#include "net/ReplyCheck.h"
#include "net/TransferFinish.h"
#include "net/TransferWatch.h"
#include "platform/base/LogCapture.h"

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;
using atlas::test::runFrames;
using KES::AA_lib::mouseStep;
using KES::GV_packs::ConnectioState;
using platform::LogLevel;
using Bytes = std::vector<uint8_t>;

class TransferCheck : public atlas::test::ReplyFixture {
  protected:
    // The result holds a value even for "", so body("") is a reply of 0 bytes, while std::nullopt
    // is no reply at all; the check reports the two as different failures.
    static std::optional<Bytes> body(std::string_view text) { return Bytes(text.begin(), text.end()); }
    static std::shared_ptr<DESCARGA_EN_CURSO> record(I instruction, std::optional<Bytes> bytes) {
        auto DeC = std::make_shared<DESCARGA_EN_CURSO>(request(instruction, "r1", task("r1")));
        DeC->bytes = std::move(bytes);
        return DeC;
    }
};

TEST_F(TransferCheck, TheBodyRulesDecideOnTheFirstTwentyBytes) {
    // Base64 carries 6 bits a character. The 8 bytes of "<KEDATA>" are 64 bits, so 11 characters
    // (66 bits) cover the whole tag, while 10 (60 bits) lack the last 4 bits of ">". That is why
    // the cases below cut the text at 11 and at 10.
    const std::string kedata64 = KES::ENC_lib::UTF8ToBase64("<KEDATA>\n  <Tipo>X</Tipo>");
    struct Case {
        const char* name;
        std::optional<Bytes> body;
        bool accepted;
        std::string failure;
        bool notKedata;
    };
    // Twenty blanks hide the tag that follows them, and U+00A0 and U+2003 count as blanks too. The
    // doctype is matched in either case but "<HTML" only in capitals, so the lower-case page falls
    // through to the not-KEDATA rule. That rule gives the text itself as the failure, cut to 500
    // characters.
    const Case cases[] = {
        {"no body", std::nullopt, false, "NULL BYTES ERROR:", false},
        {"empty", body(""), false, "0 BYTES ERROR:", false},
        {"blank start", body(std::string(20, ' ') + "<KEDATA>"), false, "TRIMMED empty response", false},
        {"unicode blanks", body("\xC2\xA0\xE2\x80\x83\t\r\n"), false, "TRIMMED empty response", false},
        {"doctype", body("<!DOCTYPE html><html>"), false, "<!DOCTYPE.....", false},
        {"lower doctype", body("  <!doctype html>"), false, "<!DOCTYPE.....", false},
        {"html", body("<HTML><BODY>502</BODY></HTML>"), false, "<HTML.....", false},
        {"kedata", body("<KEDATA>\n  <Tipo>X</Tipo>"), true, "", false},
        {"kedata base64", body(kedata64), true, "", false},
        {"eleven base64 characters", body(kedata64.substr(0, 11)), true, "", false},
        {"ten base64 characters", body(kedata64.substr(0, 10)), false, kedata64.substr(0, 10), true},
        {"lower-case html", body("<html><body>x</body></html>"), false, "<html><body>x</body></html>", true},
        {"twenty zero bytes", Bytes(20, 0), false, std::string(20, '\0'), true},
        {"declaration", body("<?xml version=\"1.0\"?><KEDATA>"), false, "<?xml version=\"1.0\"?><KEDATA>",
         true},
        {"long text", body(std::string(900, 'z')), false, std::string(500, 'z'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto verdict = CheckReplyBody(c.body);
        EXPECT_EQ(verdict.accepted, c.accepted);
        EXPECT_EQ(verdict.failure, c.failure);
        EXPECT_EQ(verdict.notKedata, c.notKedata);
    }
}

TEST_F(TransferCheck, TheCheckMarksTheRecordAndSetsTheLinkState) {
    struct Case {
        const char* name;
        std::function<void(DESCARGA_EN_CURSO&)> prepare;
        ConnectioState link;
        std::string message;
        bool error;
        std::string logLine;
    };
    const Case cases[] = {
        {"accepted", [](auto& d) { d.bytes = body("<KEDATA>\n  <Tipo>X</Tipo>"); }, ConnectioState::Ready, "",
         false, ""},
        {"time-out",
         [](auto& d) {
             // The marks the watch leaves at its limit, set by hand. The record has no bytes
             // either, yet the expected message stays the time-out's and not "NULL BYTES ERROR:",
             // so the time-out is judged ahead of the body.
             d.error_timelimit = d.ONLINE_ERROR = true;
             d.error_message = "  DOWNLOAD TIMEOUT  ";
         },
         ConnectioState::Reconnecting, "  DOWNLOAD TIMEOUT  ", false, "  DOWNLOAD TIMEOUT  "},
        {"transport", [](auto& d) { d.WWWerror = std::string(300, 'e'); }, ConnectioState::Reconnecting,
         "WWW ERROR: " + std::string(200, 'e'), true, "WWW ERROR: eee"},
        {"empty", [](auto& d) { d.bytes = Bytes(); }, ConnectioState::Lost, "0 BYTES ERROR:", true,
         "0 BYTES ERROR:"},
        {"not a reply", [](auto& d) { d.bytes = body("oops"); }, ConnectioState::Lost, "oops", true,
         "NOT KEDATA:oops"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both marks start as reconnecting, so the body cases must change them to pass, while a
        // time-out or a transport error must leave them reconnecting.
        net().Connection = ConnectioState::Reconnecting;
        net().Reconnecting = true;
        platform::LogCapture log;
        auto DeC = record(I::ANALYTICS, std::nullopt);
        c.prepare(*DeC);
        CheckTransferReply(*DeC);
        EXPECT_EQ(net().Connection, c.link);
        EXPECT_EQ(DeC->error_message, c.message);
        EXPECT_EQ(DeC->error, c.error);
        EXPECT_EQ(DeC->ONLINE_ERROR, c.link != ConnectioState::Ready);
        // Failures reach 1 as well as accepted replies, because this value is what ends the watch
        // on the transfer.
        EXPECT_EQ(DeC->percent, 1);
        if (!c.logLine.empty()) {
            EXPECT_EQ(log.count(LogLevel::Error, c.logLine), 1);
        }
        // In this table a link other than Reconnecting means that the body itself was judged. Only
        // then is the text replaced by kDeactivatedText and the Reconnecting flag cleared, whether
        // the body passed or not.
        const bool checkedBody = c.link != ConnectioState::Reconnecting;
        EXPECT_EQ(DeC->text, checkedBody ? std::string(kDeactivatedText) : "");
        EXPECT_EQ(net().Reconnecting, !checkedBody);
    }
}

TEST_F(TransferCheck, APackageGivesItsEstimateBack) {
    // The shared total loses only this package's own estimate, 700 - 250 = 450, so what other
    // packages have added stays counted.
    BytesToDownload = 700;
    auto DeC = record(I::MultiPACK, body("<KEDATA>"));
    DeC->DP->MultiPACK = true;
    DeC->EstimatedPaqSize = 250;
    CheckTransferReply(*DeC);
    EXPECT_FLOAT_EQ(BytesToDownload, 450);
}

TEST_F(TransferCheck, TheTimeLimitFollowsTheRowThePackageAndTheTransfersInFlight) {
    struct Case {
        I instruction;
        bool package;
        float estimateKb;
        int inFlight;
        float limit;
    };
    // The limit is 5 s per transfer in flight, plus 5 s, plus the size term, raised to 60 unless
    // the row has its own limit. With 9 in flight the smallest package gives 45 + 15 = 60, just on
    // the floor, and the tenth makes 65. The largest gives 5 + 5 + 100 = 110.
    const Case cases[] = {
        {I::DeleteITEM, false, 0, 1, 60},   // 5 + 5, floor 60
        {I::DeleteITEM, false, 0, 12, 65},  // 5 x 12 + 5
        {I::CheckLOGIN2, false, 0, 12, 20}, // the row's MaxWait, also below 60
        {I::ReportERROR, false, 0, 1, 10},
        // 200 meshes of 250: a size term of 2 x 50000 / 10000 = 10 s, so 5 x n + 15, floor 60
        {I::MultiPACK, true, 200 * 250, 1, 60},
        {I::MultiPACK, true, 200 * 250, 9, 60},
        {I::MultiPACK, true, 200 * 250, 10, 65},
        {I::MultiPACK, true, 1000 * 250, 1, 60}, // 50 s of size term
        {I::MultiPACK, true, 2000 * 250, 1, 110},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << InstructionName(c.instruction) << " " << c.estimateKb << " " << c.inFlight);
        auto DeC = record(c.instruction, std::nullopt);
        DeC->DP->MultiPACK = c.package;
        DeC->EstimatedPaqSize = c.estimateKb;
        EXPECT_FLOAT_EQ(TransferTimeLimit(*DeC, c.inFlight), c.limit);
    }
}

TEST_F(TransferCheck, TheWatchTimesOutOnTheFrameClock) {
    // 1/64 s per frame with one transfer: the 10 s limit of an error report after 640 counted frames.
    auto DeC = record(I::ReportERROR, std::nullopt);
    // The watch divides each frame's time by this count, so it has to be set before the start,
    // which already counts a step.
    net().descargas_en_curso = 1;
    net().DownloaderMH->startRoutine(WatchTransfer(DeC));
    int frames = 0;
    // The cap turns a watch that never times out into a failed expectation instead of an endless
    // loop.
    while (!DeC->error_timelimit && frames < 2000) {
        runFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 639); // the first step counted in the frame of the start
    EXPECT_TRUE(DeC->ONLINE_ERROR);
    EXPECT_EQ(DeC->error_message, "  DOWNLOAD TIMEOUT  ");
    // On ending, the watch takes one step back off the time: 640 steps of 1/64 s reach 10 s, and
    // 639/64 s remain.
    EXPECT_FLOAT_EQ(DeC->tiempo_esperado, 10.0f - 1.0f / 64.0f);
}

TEST_F(TransferCheck, TheWatchCountsAShareOfTheFrameAndStopsAtTheCheck) {
    auto DeC = record(I::DeleteITEM, std::nullopt);
    net().descargas_en_curso = 4;
    const auto handle = net().DownloaderMH->startRoutine(WatchTransfer(DeC));
    runFrames(63);
    // The start counts one step and the 63 frames the rest: 64 steps of 1/64 s, each shared among
    // 4 transfers, make 0.25 s.
    EXPECT_FLOAT_EQ(DeC->tiempo_esperado, 64.0f / 64.0f / 4.0f);
    DeC->percent = 1;
    runFrames(1);
    EXPECT_TRUE(handle.done());
    // The frame that sees percent at 1 adds nothing and takes one share off, 64 steps down to 63.
    EXPECT_FLOAT_EQ(DeC->tiempo_esperado, 63.0f / 64.0f / 4.0f);
    EXPECT_FALSE(DeC->error_timelimit);
}

TEST_F(TransferCheck, AFinishedTransferWaitsForASecondWithoutPointerButtons) {
    auto& act = KES::GV::get().STAGEs.main.ACT;
    auto helper = std::make_shared<DOWNLOAD_HELPER>();
    auto DeC = Anadir_DESCARGA_EN_CURSO(request(I::DeleteITEM, "p1", task("p1")));
    DeC->bytes = body(atlas::peer::ReplyBuilder::statusReply("ItemDELETED"));
    act.AA.LeftMouseStep = mouseStep::dragging;
    // The reply is checked within this call, so the link is Ready before another frame has run;
    // processing the reply is what waits.
    CheckReplyAndFinish(helper, DeC, net().DownloaderMH.get());
    EXPECT_EQ(net().Connection, ConnectioState::Ready);
    // 100 frames are about 1.56 s, longer than the 1 s wait, so a wait that ignored the drag would
    // have ended by now.
    runFrames(100);
    EXPECT_EQ(net().descargas_en_curso, 1); // held back by the drag
    act.AA.LeftMouseStep = mouseStep::moving;
    act.LAST.LeftMouseStep = mouseStep::moving;
    int frames = 0;
    while (net().descargas_en_curso == 1 && frames < 200) {
        // The frame hooks copy this frame's state into the previous one; keep both idle.
        runFrames(1);
        ++frames;
    }
    // 64 idle frames reach 1 s; the end is seen when the wait resumes in the next frame.
    EXPECT_EQ(frames, 65);
    EXPECT_TRUE(DeC->DP->TI == nullptr); // processed (the record was reset)
    EXPECT_EQ(net().ProcessingPendientes, 0);
}

} // namespace
