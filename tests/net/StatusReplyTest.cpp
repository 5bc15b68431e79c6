// Status replies: the 48 codes and their effect on the task item, the not-found markers, the log
// lines, and replies that lack their elements.
#include "ReplyFixture.h"

#include "net/StatusCodes.h"
#include "platform/base/LogCapture.h"

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;
using atlas::peer::ReplyBuilder;
using atlas::test::runFrames;
using platform::LogLevel;

// Each reply test follows the same path: ReplyBuilder makes the body, deliver hands it over as the
// answer to a request, and the outcome is read from the task item, from Resources_ARRAY and from
// the log. Resources stay in that array between deliveries within a test, so a test that delivers
// several codes has to use a new id or delete the old entry.
class StatusReply : public atlas::test::ReplyFixture {};

// Counts lines whose level and whole text both match. Expected texts can be as short as "r1",
// which a search inside lines could also find in unrelated messages.
int exactLines(const platform::LogCapture& log, LogLevel level, const std::string& text) {
    return static_cast<int>(
        std::count_if(log.lines().begin(), log.lines().end(),
                      [&](const platform::LogLine& l) { return l.level == level && l.text == text; }));
}

// Written out from the server's list of status codes, independently of the production table.
struct ExpectedCode {
    const char* code;
    // The value the task item's error flag must have once the reply is handled.
    bool error;
    // What the code does besides completing the task item: store a not-found marker, write a
    // special log line, or nothing more.
    StatusEffect effect;
};
constexpr StatusEffect kNone = StatusEffect::none;
// Compared with the production table position by position, so a new code has to go into the same
// place in both, and the totals 48 and 27 in the test below change with it.
const ExpectedCode kExpectedCodes[] = {
    {"DataBaseERROR", true, StatusEffect::logResourceIdError},
    {"FileUNFOUND", true, StatusEffect::fileUnfound},
    {"SchemeSAVED", false, kNone},
    {"SchemeUNSAVED", true, kNone},
    {"SchemeUNACCESIBLE", true, StatusEffect::notFoundMarker},
    {"SchemePRIVATE", true, StatusEffect::notFoundMarker},
    {"ItemCREATED", false, kNone},
    {"ItemUNCREATED", true, kNone},
    {"ItemDELETED", false, kNone},
    {"ItemUNDELETED", true, kNone},
    {"ItemSTILLHASCHILD", true, kNone},
    {"ItemMOVED", false, kNone},
    {"ItemUNMOVED", true, kNone},
    {"ItemSWAPED", false, kNone},
    {"ItemUNSWAPED", true, kNone},
    {"HistologySAVED", false, kNone},
    {"HistologyUNSAVED", true, kNone},
    {"LabelListSAVED", false, kNone},
    {"LabelListUNSAVED", true, kNone},
    {"ErrorREPORTED", false, kNone},
    {"ErrorUNREPORTED", true, kNone},
    {"AnalyticsRECEIVED", false, kNone},
    {"LoginSUCCESSFUL", false, kNone},
    {"LoginFAILED", true, kNone},
    {"UserNOTACTIVATED", true, kNone},
    {"RegisterEMAILSENDED", false, kNone},
    {"RegisterEMAILUNSENDED", true, kNone},
    {"RegisterUSERCREATED", false, kNone},
    {"RegisterDUPLICATEUSER", true, kNone},
    {"RegisterDUPLICATEEMAIL", true, kNone},
    {"RegisterERRORONREGISTRATION", true, kNone},
    {"RegisterUSERACTIVATED", false, kNone},
    {"RegisterACTIVATIONCODEINVALIDO", true, kNone},
    {"CHANGE_PASSWORD_SUCCESSFULLY", false, kNone},
    {"CHANGE_PASSWORD_ERROR", true, kNone},
    {"CredentialsSENDED", false, kNone},
    {"CredentialsUNSENDED", true, kNone},
    {"UserUNFOUND", true, kNone},
    {"ImgUPLOADED", false, kNone},
    {"ImgNOTUPLOADED", true, kNone},
    {"UploadDELETED", false, kNone},
    {"UploadUNDELETED", true, kNone},
    {"BookTittlesSAVED", false, kNone},
    {"BookTittlesUNSAVED", true, kNone},
    {"PermisoACEPTED", false, StatusEffect::logCode},
    {"OpenHISTOLOGYPANEL", false, kNone},
    {"OpenIMAGEFXPANEL", false, kNone},
    {"PermisoUNACEPTED", true, StatusEffect::logCode},
};

TEST_F(StatusReply, TheTableHoldsTheFortyEightCodesInTheirOrder) {
    const auto codes = StatusCodes();
    ASSERT_EQ(codes.size(), 48u);
    EXPECT_EQ(std::count_if(codes.begin(), codes.end(), [](const StatusCode& c) { return c.error; }), 27);
    // Has to stop the test on a mismatch, because the loop uses one index for both tables.
    ASSERT_EQ(codes.size(), std::size(kExpectedCodes));
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const ExpectedCode& want = kExpectedCodes[i];
        SCOPED_TRACE(want.code);
        EXPECT_EQ(codes[i].code, want.code);
        EXPECT_EQ(codes[i].error, want.error);
        EXPECT_EQ(codes[i].effect, want.effect);
        // Compares addresses, not contents: the lookup must return the table's own entry. This
        // also fails if the same code appears twice, since one lookup cannot return both rows.
        EXPECT_EQ(FindStatusCode(want.code), &codes[i]);
    }
    // The lookup is case-sensitive; FileUNFOUND exists, its lower-case form does not.
    EXPECT_EQ(FindStatusCode("fileunfound"), nullptr);
}

TEST_F(StatusReply, EveryCodeCompletesTheTaskItemWithItsErrorFlagAndMarkers) {
    for (const auto& code : kExpectedCodes) {
        SCOPED_TRACE(std::string(code.code));
        // An id of its own for each code keeps markers apart. With a shared id, the marker left by
        // SchemePRIVATE would still be found when ItemCREATED, which must leave none, is checked.
        const std::string id = "m-" + std::string(code.code);
        auto TI = task(id);
        deliver(request(I::DownloadMESH, id, TI), ReplyBuilder::statusReply(code.code, std::string("r1")));
        EXPECT_TRUE(TI->ready);
        EXPECT_EQ(TI->error, code.error);
        EXPECT_EQ(TI->server_msg, code.code);
        EXPECT_EQ(TI->resource_id, "r1");
        // The cast gives null for a resource of another type as well, so only a real not-found
        // marker counts.
        const auto marker =
            std::dynamic_pointer_cast<KES::ATLAS_NOTFOUND>(resources().Resources_ARRAY.Find(id));
        // Three codes qualify: FileUNFOUND, SchemeUNACCESIBLE and SchemePRIVATE. Being an error is
        // not enough; DataBaseERROR fails the task item but leaves no marker.
        const bool wantsMarker =
            code.effect == StatusEffect::fileUnfound || code.effect == StatusEffect::notFoundMarker;
        ASSERT_EQ(marker != nullptr, wantsMarker);
        if (marker) {
            // The marker keeps the instruction that was asked for and the code, so a later reader
            // can tell what failed and why.
            EXPECT_EQ(marker->Searched_Instruction, I::DownloadMESH);
            EXPECT_EQ(marker->error_msg, code.code);
            EXPECT_EQ(marker->type, KES::AtlasType::ATLAS_NOTFOUND);
        }
    }
    // Every delivery must take back its own count, whichever code it carried; a single leak in the
    // 48 rounds would show here.
    EXPECT_EQ(net().ProcessingPendientes, 0);
    EXPECT_FALSE(net().ProcesandoBytes);
}

TEST_F(StatusReply, CodesWriteTheirLogLines) {
    struct Case {
        const char* code;
        LogLevel level;
        std::string line;
    };
    // The first four codes have a logging effect of their own. ItemCREATED stands for the plain
    // codes with the general line, and NotACode for those outside the table, which are logged as a
    // warning.
    const Case cases[] = {
        {"DataBaseERROR", LogLevel::Error, "r1"},
        {"FileUNFOUND", LogLevel::Warning, "ARCHIVO NO ENCONTRADO   DownloadMESH    R: none  F:m1"},
        {"PermisoACEPTED", LogLevel::Message, "PermisoACEPTED"},
        {"PermisoUNACEPTED", LogLevel::Message, "PermisoUNACEPTED"},
        {"ItemCREATED", LogLevel::Message, "ServerRESPONSE  ItemCREATED"},
        {"NotACode", LogLevel::Warning, "ServerRESPONSE: unknown code, counted as success:  NotACode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // All cases use the id m1, and FileUNFOUND leaves a marker under it that the following
        // cases must not meet.
        KES::GV::get().RESOURCES.Resources_ARRAY.Delete("m1");
        // A new capture for each case, so that lines from earlier codes are not counted.
        platform::LogCapture log;
        deliver(request(I::DownloadMESH, "m1", task("m1")),
                ReplyBuilder::statusReply(c.code, std::string("r1")));
        EXPECT_EQ(exactLines(log, c.level, c.line), 1);
    }
}

TEST_F(StatusReply, AnUnknownOrLowerCaseCodeCountsAsSuccess) {
    // The first differs from a real code only in case, the second is in no table. Neither gets the
    // effect of FileUNFOUND: the code is kept as the message, the error flag stays false and no
    // marker is stored.
    for (const char* code : {"fileunfound", "SomethingNEW"}) {
        auto TI = task("e1");
        deliver(request(I::DownloadESTRUCTURE, "e1", TI), ReplyBuilder::statusReply(code));
        EXPECT_TRUE(TI->ready) << code;
        EXPECT_FALSE(TI->error) << code;
        EXPECT_EQ(TI->server_msg, code);
        EXPECT_EQ(resources().Resources_ARRAY.Find("e1"), nullptr);
    }
}

TEST_F(StatusReply, AMissingResourceIdOverwritesTheOldOne) {
    auto TI = task("x");
    // A value left from before, to show that a reply without a resource id clears the field
    // instead of keeping it.
    TI->resource_id = "old";
    deliver(request(I::ReportERROR, "x", TI), ReplyBuilder::statusReply("ErrorREPORTED"));
    EXPECT_EQ(TI->resource_id, "");
    EXPECT_FALSE(TI->error);
}

TEST_F(StatusReply, AReplyWithoutRespuestaFailsTheTaskWithAnEmptyMessage) {
    // One reply is empty inside, the other has a resource id but still no RESPUESTA. Both must
    // fail, unlike an unknown code, which counts as success: a missing code and an unfamiliar one
    // are different cases.
    for (const std::string inner : {"", "    <RESOURCE_ID>7</RESOURCE_ID>\n"}) {
        auto TI = task("x");
        platform::LogCapture log;
        deliver(request(I::ReportERROR, "x", TI), ReplyBuilder::serviceReplyXml("ServerRESPONSE", inner));
        EXPECT_TRUE(TI->ready);
        EXPECT_TRUE(TI->error);
        EXPECT_EQ(TI->server_msg, "");
        EXPECT_EQ(log.count(LogLevel::Error, "ServerRESPONSE without RESPUESTA"), 1);
    }
}

TEST_F(StatusReply, WaitingItemsInheritTheFailure) {
    auto TI = task("s1");
    auto waiting = task("s1");
    // The second item has no request of its own. It is attached before the delivery, so finishing
    // TI is what finishes it.
    TI->Add_WaitingTask(waiting);
    deliver(request(I::UploadIMG, "s1", TI), ReplyBuilder::statusReply("ImgNOTUPLOADED"));
    EXPECT_TRUE(waiting->ready);
    EXPECT_TRUE(waiting->error);
    // The inherited message names the failed task first and then repeats its code, so the origin
    // of the failure can still be traced.
    EXPECT_EQ(waiting->server_msg, "[ERROR HEREDADO DE LA TAREA " + TI->ID() + " ]ImgNOTUPLOADED");
}

TEST_F(StatusReply, ARequestWithoutTaskItemIsHandledWithAThrowawayOne) {
    platform::LogCapture log;
    // The request has no task item, so the handler must not rely on one. The transfer record is
    // kept here to inspect it after processing.
    auto DeC = deliver(request(I::ANALYTICS, "a1", nullptr), ReplyBuilder::statusReply("AnalyticsRECEIVED"));
    EXPECT_EQ(log.count(LogLevel::Message, "ServerRESPONSE  AnalyticsRECEIVED"), 1);
    // The pending count returns to zero without a task item too.
    EXPECT_EQ(net().ProcessingPendientes, 0);
    EXPECT_EQ(DeC->DP->RI, nullptr); // the transfer record was reset
}

TEST_F(StatusReply, FileUnfoundReachesTheWaitingReceiverAsNotFound) {
    auto TI = task("t9");
    auto other = task("t9");
    // Registers a second task item as a receiver waiting for t9. It is tied to the resource id and
    // not to the request, so the reply reaches it only through the table of pending receivers.
    resources().RECIPIENTES_PENDIENTES.anadir_RECIPIENTE_PENDIENTE(other, "t9", Recipiente());
    deliver(request(I::DownloadTEXTURE, "t9", TI), ReplyBuilder::statusReply("FileUNFOUND"));
    // The receiver is checked only after two more frames, so it need not be served within the
    // delivery itself.
    runFrames(2);
    EXPECT_TRUE(other->ready);
    EXPECT_TRUE(other->error);
    // The waiting item gets the plain code, without the inherited-error prefix that items attached
    // by Add_WaitingTask receive.
    EXPECT_EQ(other->server_msg, "FileUNFOUND");
}

} // namespace
