// Dispatch by reply type: the records each content type builds, the instruction each type must
// answer, the cache write, service replies, and the replies whose type or document is wrong.
#include "ReplyFixture.h"

#include "composition/AtlasEnvironment.h"
#include "core/AtlasTranslation.h"
#include "gui/ERROR_data.h"
#include "net/CacheSearch.h"
#include "net/ReplyTypes.h"
#include "peer/ReplyRecords.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Random.h"

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;
using atlas::peer::RemoteErrorValues;
using atlas::peer::ReplyBuilder;
using atlas::peer::ReplyRecords;
using atlas::test::runFrames;
using KES::AtlasType;
using platform::LogLevel;

// Each test hands a reply body to `deliver` and then reads the global packs. The base fixture
// makes a new data folder for every test, so a cache file found here was written during that same
// test.
class ReplyDispatch : public atlas::test::ReplyFixture {
  protected:
    // Asks the cache search itself, with a ResourceInf made from the id alone, so true means that
    // a lookup by id would find the file.
    static bool cached(const std::string& id) {
        return KES::CACHE_lib::ExtractFileState(ResourceInf(id)).found;
    }
};

TEST_F(ReplyDispatch, TheTableHoldsTheFifteenTypes) {
    // This count pins the table: adding or removing a reply type means changing the number here
    // too.
    EXPECT_EQ(ReplyTypes().size(), 15u);
    EXPECT_EQ(FindReplyTypeRow("mesh"), nullptr);
    EXPECT_TRUE(ParsedBeforeDispatch("MOVIE"));
    // A name that is no known type must also answer true: parsing first is the default, and
    // PAQUETE is the exception checked here.
    EXPECT_TRUE(ParsedBeforeDispatch("NOSUCHTYPE"));
    EXPECT_FALSE(ParsedBeforeDispatch("PAQUETE"));
}

TEST_F(ReplyDispatch, ContentRecordsAreRegisteredCachedAndGivenToTheTask) {
    struct Case {
        I instruction;
        AtlasType type;
        bool inStr; // the text in Str, else in SR
    };
    const Case cases[] = {
        {I::DownloadESTRUCTURE, AtlasType::ATLAS_Estructure, true},
        {I::DownloadHISTOLOGY, AtlasType::ATLAS_Histology, true},
        {I::DownloadENVIRONMENT, AtlasType::ATLAS_Environment, false},
        {I::DownloadTEXTURE, AtlasType::ATLAS_Texture, false},
        {I::DownloadMESH, AtlasType::ATLAS_Mesh, true},
    };
    for (const auto& c : cases) {
        // recordFor builds the record from the instruction's name, so one row yields both the
        // request and the reply that matches it.
        const std::string name = InstructionName(c.instruction);
        SCOPED_TRACE(name);
        // The packs are not reset between rows, so each type gets an id of its own to keep
        // registrations and cache files apart.
        const std::string id = "id-" + name;
        const std::string reply = ReplyRecords::recordFor(name, id);
        auto TI = task(id);
        auto DeC = deliver(request(c.instruction, id, TI), reply);
        const auto held = resources().Resources_ARRAY.Find(id);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->type, c.type);
        EXPECT_EQ(held->ID(), id);
        // The record keeps the reply text unchanged; only the member differs, Str for structure,
        // histology and mesh, SR->text for environment and texture.
        EXPECT_EQ(c.inStr ? held->Str : held->SR->text, reply);
        EXPECT_EQ(TI->atlas_object, held);
        EXPECT_FALSE(TI->ready); // the hand-over completes it
        // The request's RI is already cleared when `deliver` returns, which is why the checks go
        // by the local `id` and not by the request.
        EXPECT_EQ(DeC->DP->RI, nullptr);
        EXPECT_TRUE(cached(id));
        EXPECT_EQ(resources().New_Resource_Counter, 1);
        // No frame runs in this loop, so the new record stays in slot 0. Slot and counter are
        // cleared together by hand; a counter left at 1 would make the next row read 2 where it
        // expects 1.
        resources().Resources_ReadyToLoad[0].reset();
        resources().New_Resource_Counter = 0;
    }
}

TEST_F(ReplyDispatch, ARecordFromTheCacheIsNotWrittenAgain) {
    deliver(request(I::DownloadMESH, "m1", task("m1")), ReplyRecords::recordFor("DownloadMESH", "m1"),
            DeC_DatOrigin::cache);
    EXPECT_NE(resources().Resources_ARRAY.Find("m1"), nullptr);
    // The cache origin is only a label on this delivery, and nothing put a file for m1 in the
    // folder. A file found now could only come from the write that this origin must suppress.
    EXPECT_FALSE(cached("m1"));
}

TEST_F(ReplyDispatch, ATypeThatDoesNotAnswerTheRequestIsAMismatch) {
    struct Case {
        std::string reply;
        I instruction;
        // Copied to DP->MultiPACK, so that the request counts as a package; no SubPaquetes table
        // is added for it.
        bool package;
    };
    // The rows cross the kinds in both directions: one content type for another, a package for a
    // single request, the welcome and gallery documents for requests they do not answer, and last
    // a single record for a package request.
    const Case cases[] = {
        {ReplyRecords::recordFor("DownloadHISTOLOGY", "x"), I::DownloadTEXTURE, false},
        {ReplyBuilder::packageReply({}), I::DownloadTEXTURE, false},
        {ReplyRecords::welcome({}), I::DownloadTEXTURE, false},
        {ReplyRecords::gallery({"a"}), I::BROWSE, false},
        {ReplyRecords::recordFor("DownloadMESH", "x"), I::MultiPACK, true},
    };
    for (const auto& c : cases) {
        // The head of the reply is enough to tell the rows apart in a failure message.
        SCOPED_TRACE(c.reply.substr(0, 40));
        platform::LogCapture log;
        auto TI = task("x");
        auto DP = request(c.instruction, "x", TI);
        DP->MultiPACK = c.package;
        deliver(DP, c.reply);
        // The log text is matched with its padding, two spaces before the id and six after it, so
        // a change in the layout of that line breaks this check.
        EXPECT_EQ(log.count(LogLevel::Error, "MISMATCH  x      " + InstructionName(c.instruction)), 1);
        EXPECT_TRUE(TI->ready);
        EXPECT_TRUE(TI->error);
        // Every row uses the id x, so a refused reply that still got registered or cached would
        // show here.
        EXPECT_EQ(resources().Resources_ARRAY.Find("x"), nullptr);
        EXPECT_FALSE(cached("x"));
        // A refusal must end the processing turn as well. ProcesandoBytes left set would, for
        // example, make later texture replies pause, as the pausing test below shows.
        EXPECT_FALSE(net().ProcesandoBytes);
        EXPECT_EQ(net().ProcessingPendientes, 0);
    }
}

TEST_F(ReplyDispatch, StatusRemoteErrorAndFrameworkRepliesAnswerAnyRequest) {
    // A content download, a browse and a login check stand for requests of different kinds; none
    // of the three replies may count as a mismatch for them.
    for (const I instruction : {I::DownloadESTRUCTURE, I::BROWSE, I::CheckLOGIN2}) {
        SCOPED_TRACE(InstructionName(instruction));
        auto status = task("a");
        deliver(request(instruction, "a", status), ReplyBuilder::statusReply("ItemMOVED"));
        EXPECT_TRUE(status->ready);
        EXPECT_FALSE(status->error);
        auto framework = task("b");
        deliver(request(instruction, "b", framework), ReplyRecords::framework("<div>x</div>"));
        EXPECT_TRUE(framework->ready);
        // The message is the framework element printed as indented XML: the inner div gets two
        // spaces, and each line, the last included, ends in a newline.
        EXPECT_EQ(framework->server_msg, "<framework>\n  <div>x</div>\n</framework>\n");
        auto remote = task("c");
        deliver(request(instruction, "c", remote), ReplyRecords::remoteError({}));
        // `ready` is left out on purpose: for a remote error it becomes true only in a later
        // frame, as the window test below shows.
        EXPECT_TRUE(remote->error);
        // The default title and message of RemoteErrorValues, joined by a newline; the window
        // receives the same two texts as separate fields.
        EXPECT_EQ(remote->server_msg, "Server busy\nTry again in a minute");
    }
}

TEST_F(ReplyDispatch, UnknownTypesAndUnparsableDocumentsFailTheTask) {
    struct Case {
        const char* name;
        std::string reply;
        I instruction;
        const char* message;
    };
    // Either the type is unknown, the document does not parse, or it parses but lacks the part its
    // type needs. In the second row the type can be read, but KEDATA and COMPONENTES_PREDEFINIDOS
    // are never closed, so the message names ServerRESPONSE and still says that the reply is not
    // XML.
    const Case cases[] = {
        {"unknown type", ReplyBuilder::serviceReply("NOSUCHTYPE", {}), I::BROWSE,
         "TIPO NO RECONOCIDO: NOSUCHTYPE"},
        {"status not XML", "<KEDATA>\n  <Tipo>ServerRESPONSE</Tipo><COMPONENTES_PREDEFINIDOS>", I::BROWSE,
         "FORMAT_ERROR: ServerRESPONSE reply is not XML"},
        {"framework missing", ReplyBuilder::serviceReply("FRAMEWORK", {}), I::BROWSE,
         "FORMAT_ERROR: FRAMEWORK without framework"},
        {"remote error link missing", ReplyRecords::remoteError({}, "link2_url"), I::BROWSE,
         "FORMAT_ERROR: REMOTEERROR without link2_url"},
        {"translation without values", "<KEDATA>\n  <Tipo>TRANSLATION</Tipo>\n</KEDATA>",
         I::DownloadTRANSLATION, "FORMAT_ERROR: TRANSLATION without COMPONENTES_PREDEFINIDOS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto TI = task("u");
        deliver(request(c.instruction, "u", TI), c.reply);
        EXPECT_TRUE(TI->ready);
        EXPECT_TRUE(TI->error);
        EXPECT_EQ(TI->server_msg, c.message);
        EXPECT_FALSE(net().ProcesandoBytes);
        EXPECT_EQ(net().ProcessingPendientes, 0);
    }
    // A complete remote error opens its window a frame after delivery. Two frames are run first,
    // so that the empty list shows that the one without link2_url opens none, not that it is late.
    runFrames(2);
    EXPECT_TRUE(opened().empty());
}

TEST_F(ReplyDispatch, AVirtualFolderReplyIsAcceptedAndCompletesItsTask) {
    auto TI = task("v");
    deliver(request(I::BROWSE, "v", TI), ReplyBuilder::serviceReply("VIRTUALFOLDER", {}));
    EXPECT_TRUE(TI->ready);
    // Building nothing is not a failure: the requester ends normally and finds the explanation in
    // server_msg.
    EXPECT_FALSE(TI->error);
    EXPECT_EQ(TI->server_msg, "VIRTUALFOLDER reply: accepted, nothing is built from it");
}

TEST_F(ReplyDispatch, TheWelcomeDocumentIsRegisteredOnce) {
    auto first = task("w1");
    deliver(request(I::DownloadWELCOME_MSG, "w1", first),
            ReplyRecords::welcome({{"show_RegisterForm", "1"}}));
    // The second document differs in its one value, so the final check can tell which was kept:
    // "1" means that the first stayed, "0" that it was replaced.
    auto second = task("w2");
    deliver(request(I::DownloadWELCOME_MSG, "w2", second),
            ReplyRecords::welcome({{"show_RegisterForm", "0"}}));
    // Keeping the first document must not leave the second requester waiting.
    EXPECT_TRUE(first->ready && second->ready);
    // The document is held under the fixed id WELCOMEMSG, not under the request ids w1 and w2;
    // that shared id is what makes the second reply a duplicate.
    const auto held = resources().Resources_ARRAY.Find("WELCOMEMSG");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->type, AtlasType::ATLAS_XmlDocument);
    EXPECT_STREQ(
        held->doc->document_element().child("COMPONENTES_PREDEFINIDOS").child_value("show_RegisterForm"),
        "1");
}

TEST_F(ReplyDispatch, TheGalleryDocumentGoesToTheTask) {
    auto TI = task("g");
    deliver(request(I::GetMYGALERYIMG, "g", TI), ReplyRecords::gallery({"i1", "i2"}));
    EXPECT_TRUE(TI->ready);
    // Looks for the second and last image, so a text cut after the first would fail; the XML
    // declaration must not be part of what the task gets.
    EXPECT_NE(TI->server_msg.find("<img>i2</img>"), std::string::npos);
    EXPECT_EQ(TI->server_msg.find("<?xml"), std::string::npos);
}

TEST_F(ReplyDispatch, ATranslationRecordCarriesItsTexts) {
    auto TI = task("t_000000000001");
    // The task goes on the list of receivers waiting for this id before the reply comes, so that
    // it is there when the record is handed over.
    resources().RECIPIENTES_PENDIENTES.anadir_RECIPIENTE_PENDIENTE(TI, "t_000000000001", Recipiente());
    deliver(request(I::DownloadTRANSLATION, "t_000000000001", TI),
            ReplyRecords::translation("hola", "hello"));
    // The cast checks the kind of record as well: a plain resource under this id gives null and
    // stops the test at the ASSERT.
    const auto record = std::dynamic_pointer_cast<KES::TRANS_lib::ATLAS_Translation>(
        resources().Resources_ARRAY.Find("t_000000000001"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->trans_ES, "hola");
    EXPECT_EQ(record->trans_EN, "hello");
    // Registration is immediate but completion takes a frame, so code that finds the record cannot
    // conclude that the task has ended.
    EXPECT_FALSE(TI->ready);
    runFrames(1);
    EXPECT_TRUE(TI->ready);
    EXPECT_EQ(TI->atlas_object, record);
}

TEST_F(ReplyDispatch, ARemoteErrorOpensTheWindowOneFrameAfterItsTaskIsReady) {
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop);
        // Both passes share one fixture; without this the second would see two opened windows and
        // fail on the count of 1.
        windows.clear();
        RemoteErrorValues values;
        values.stopGame = stop;
        auto TI = task("r");
        deliver(request(I::BROWSE, "r", TI), ReplyRecords::remoteError(values));
        EXPECT_FALSE(TI->ready);
        runFrames(1);
        EXPECT_TRUE(TI->ready);
        EXPECT_TRUE(TI->error);
        // By the end of one frame the task has failed and exactly one window has been opened; the
        // ASSERT also guards the index below.
        ASSERT_EQ(opened().size(), 1u);
        const auto window = opened()[0];
        EXPECT_EQ(window.title, "Server busy");
        EXPECT_EQ(window.message, "Try again in a minute");
        EXPECT_EQ(window.picture, "ERR_IMG");
        // The button is the opposite of stopGame: an error that stops the game offers no way back.
        EXPECT_EQ(window.backButton, !stop);
    }
}

// A failed movie item used to leave a not-found marker, so every later lookup read the cached
// reply and failed again; the empty record stays registered instead.
TEST_F(ReplyDispatch, AMovieReplyRegistersAnEmptyRecordOneFrameLater) {
    auto TI = task("mv");
    auto DeC = deliver(request(I::DownloadMOVIE, "mv", TI), ReplyRecords::recordFor("DownloadMOVIE", "mv"));
    // Delivery itself writes the cache file and resets the transfer record; only the registration
    // waits for the next frame, hence the null from Find below.
    EXPECT_TRUE(cached("mv"));
    EXPECT_EQ(DeC->DP->RI, nullptr) << "the transfer record is reset at once";
    EXPECT_EQ(resources().Resources_ARRAY.Find("mv"), nullptr);
    runFrames(1);
    const auto held = resources().Resources_ARRAY.Find("mv");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->type, AtlasType::ATLAS_Movie);
    EXPECT_EQ(TI->atlas_object, held);
    EXPECT_TRUE(TI->ready);
    EXPECT_FALSE(TI->error);
    EXPECT_EQ(resources().New_Resource_Counter, 1);
}

TEST_F(ReplyDispatch, MeshesAndTexturesPauseWhileTheNetworkIsBusyOrByChance) {
    struct Case {
        I instruction;
        int inFlight;
        bool processing;
        float draw;
        bool overlap;
        bool waits;
    };
    // With the network idle, a mesh goes on at a draw of 0.25 and waits at 0.26. A texture waits
    // if a transfer is in flight or bytes are being processed, even at the lowest draw, 0. BROWSE
    // goes on at a draw of 1 and while bytes are processed; one transfer in flight holds it back,
    // unless DownloadWhileProcessing is set.
    const Case cases[] = {
        {I::DownloadMESH, 0, false, 0.25f, false, false},  {I::DownloadMESH, 0, false, 0.26f, false, true},
        {I::DownloadTEXTURE, 1, false, 0.0f, false, true}, {I::DownloadTEXTURE, 0, true, 0.0f, false, true},
        {I::BROWSE, 1, false, 1.0f, false, true},          {I::BROWSE, 1, false, 1.0f, true, false},
        {I::BROWSE, 0, true, 1.0f, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << InstructionName(c.instruction) << " " << c.inFlight
                                          << c.processing << c.draw << c.overlap);
        net().descargas_en_curso = c.inFlight;
        net().ProcesandoBytes = c.processing;
        net().DownloadWhileProcessing = c.overlap;
        // Fixes the random draw, so that the branch decided by chance gives the same answer on
        // every run.
        platform::Random::setFixedValue(c.draw);
        // No task item is needed, because PauseProcessing is called directly and the request is
        // never delivered.
        ATLAS_PendienteDeProcesamiento PP(
            std::make_shared<DESCARGA_EN_CURSO>(request(c.instruction, "p", nullptr)));
        // Starting from 1 makes the two outcomes distinct: waiting adds the frame's deltaTime to
        // it, going on sets it back to 0.
        PP.pausedTime = 1;
        EXPECT_EQ(PauseProcessing(PP, false), c.waits);
        EXPECT_FLOAT_EQ(PP.pausedTime, c.waits ? 1 + platform::FrameClock::deltaTime() : 0);
    }
    // Takes the fixed draw off again, so that code run after this loop does not keep drawing the
    // last row's value.
    platform::Random::setFixedValue(std::nullopt);
    net().descargas_en_curso = 0;
    net().ProcesandoBytes = false;
}

} // namespace
