// The malformed reply fixtures (fixtures/replies, written by make_fixtures.py): each takes its
// failure path, never a crash, and leaves the processing state clean.
#include "ReplyFixture.h"

#include "core/EncAes.h"
#include "core/EncBase64.h"
#include "platform/base/LogCapture.h"

#include <fstream>
#include <sstream>

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;
using KES::GV_packs::ConnectioState;

// Reads in binary mode, so that line ends and cipher text arrive unchanged. A file that cannot be
// opened raises nothing and gives an empty string, which is why the tests on single replies assert
// that the body is not empty before they deliver it.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ATLAS_SOURCE_DIR) + "/tests/net/fixtures/replies/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives the tests fed from files a suite name of their own; set-up and helpers are those of the
// base fixture.
class ReplyFixtures : public atlas::test::ReplyFixture {};

// A status reply whose cipher bytes (under the test keys) begin with "<", as one in 256 do.
TEST_F(ReplyFixtures, AnEncryptedReplyWhoseCipherStartsWithLessThanIsDecrypted) {
    const std::string body = fixture("encrypted-starting-with-lt.txt");
    ASSERT_FALSE(body.empty());
    // Checks the fixture before the code under test. A plain XML reply also begins with "<", and
    // this cipher must share that first byte; if the file lost the property, the test would still
    // pass but no longer cover the case.
    const auto cipher = KES::ENC_lib::Base64Decode(body);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher.value.front(), '<');
    // Set before delivery, so that a reply wrongly taken for a broken one would show as a change
    // to Lost.
    net().Connection = ConnectioState::Ready;
    auto TI = task("f1");
    auto DeC = deliver(request(I::BROWSE, "f1", TI), body);
    EXPECT_FALSE(DeC->FORMAT_ERROR);
    EXPECT_EQ(net().Connection, ConnectioState::Ready);
    EXPECT_TRUE(TI->ready);
    EXPECT_FALSE(TI->error);
}

// Writes encrypted-starting-with-lt.txt. The first cipher block depends on the first 16 bytes
// alone: a comment right after the root element varies them until the cipher begins with "<".
TEST_F(ReplyFixtures, DISABLED_WriteEncryptedStartingWithLessThan) {
    // `pad` is written in base 26 with the lowest digit first: 27 gives the digits 1, 1, 0, 0 and
    // so the mark "bbaa". That makes 456,976 marks, plenty when about one cipher in 256 fits.
    for (int pad = 0; pad < 26 * 26 * 26 * 26; ++pad) {
        std::string mark = "aaaa";
        for (int k = 0, n = pad; k < 4; ++k, n /= 26)
            mark[static_cast<std::size_t>(k)] = static_cast<char>('a' + n % 26);
        // The root tag takes 8 characters and the comment opening 4, so the four letters of the
        // mark fill places 13 to 16, the end of the first 16-byte block. Longer text before the
        // mark would push it into the second block, and varying it would no longer change the
        // first cipher byte.
        const std::string text =
            "<KEDATA><!--" + mark +
            "-->\n  <Tipo>ServerRESPONSE</Tipo>\n  <COMPONENTES_PREDEFINIDOS>\n"
            "    <RESPUESTA>ItemCREATED</RESPUESTA>\n  </COMPONENTES_PREDEFINIDOS>\n</KEDATA>\n";
        const auto cipher = KES::ENC_lib::encriptar(text);
        // An empty result is skipped like a cipher that does not fit, which also keeps front()
        // from being called on an empty string.
        if (cipher.empty() || cipher.front() != '<') continue;
        // The cipher is made with the keys the fixture installed, so a change of the test keys
        // means running this writer again. The stream is a temporary and closes the file at the
        // end of the statement.
        std::ofstream(std::string(ATLAS_SOURCE_DIR) +
                          "/tests/net/fixtures/replies/encrypted-starting-with-lt.txt",
                      std::ios::binary)
            << KES::ENC_lib::Base64Encode(cipher);
        return;
    }
    FAIL() << "no comment gives a cipher that starts with <";
}

TEST_F(ReplyFixtures, MalformedServiceRepliesTakeTheirFailurePath) {
    struct Case {
        const char* file;
        bool formatError; // the retry path; otherwise the task item fails with `message`
        const char* message;
        // Rows that name no instruction are browse requests. The request matters to the outcome:
        // an unknown type fails a browse item at once but is retried for the welcome request.
        I instruction = I::BROWSE;
    };
    // In the retry rows the empty message is never compared. In status-without-respuesta.xml it
    // is: that item must fail with an empty server_msg.
    const Case cases[] = {
        {"tipo-at-index-8.xml", true, ""},
        {"tipo-tab-indent.xml", true, ""},
        {"base64-broken-after-probe.txt", true, ""},
        {"html-lowercase.html", true, ""},
        {"status-without-respuesta.xml", false, ""},
        {"status-not-xml.xml", false, "FORMAT_ERROR: ServerRESPONSE reply is not XML"},
        // The start-up waits for its welcome reply: one that does not read, or cannot complete
        // the request, is retried (and at last given up with the connection-lost window).
        {"welcome-not-xml.xml", true, "", I::DownloadWELCOME_MSG},
        {"welcome-unknown-type.xml", true, "", I::DownloadWELCOME_MSG},
        {"welcome-answered-by-mesh.xml", true, "", I::DownloadWELCOME_MSG},
        {"welcome-answered-by-failing-status.xml", true, "", I::DownloadWELCOME_MSG},
        {"remoteerror-without-link2_url.xml", false, "FORMAT_ERROR: REMOTEERROR without link2_url"},
        {"framework-without-framework.xml", false, "FORMAT_ERROR: FRAMEWORK without framework"},
        {"unknown-type.xml", false, "TIPO NO RECONOCIDO: VIDEO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string body = fixture(c.file);
        ASSERT_FALSE(body.empty());
        // The rows share one fixture, so the reply state and the connection are set back each
        // time; a row that ended in Lost would otherwise decide how the next one starts.
        ResetReplyState();
        net().Connection = ConnectioState::Ready;
        auto TI = task("f1");
        auto DeC = deliver(request(c.instruction, "f1", TI), body);
        EXPECT_EQ(DeC->FORMAT_ERROR, c.formatError);
        // The two outcomes exclude each other: a format error sets the connection to Lost and
        // leaves the task open for the retry, while a failure of the item alone keeps the
        // connection Ready and ends the task.
        EXPECT_EQ(net().Connection, c.formatError ? ConnectioState::Lost : ConnectioState::Ready);
        EXPECT_EQ(TI->ready, !c.formatError);
        if (!c.formatError) {
            EXPECT_TRUE(TI->error);
            EXPECT_EQ(TI->server_msg, c.message);
        }
        EXPECT_FALSE(net().ProcesandoBytes);
        EXPECT_EQ(net().ProcessingPendientes, 0);
        // Stops the routines still held by DownloaderMH, so that none started in this row carries
        // over into the next.
        platform::Scene::current().routines().stopAll(net().DownloaderMH.get());
    }
}

TEST_F(ReplyFixtures, MalformedPackagesServeWhatTheyCanAndFailOrRetryTheRest) {
    // The fate of one sub-request: its record is registered, it fails for good with a reason, or
    // it stays open while the connection goes to Lost.
    enum class Item { registered, failed, retried };
    struct Case {
        const char* file;
        Item m1;
        Item m2;
    };
    // Damage to one item need not cost the other: an id that is not base64 fails m1 and still lets
    // m2 through, and an unclosed CDATA costs neither.
    const Case cases[] = {
        {"package-item-without-bytes-close.xml", Item::registered, Item::failed},
        {"package-cdata-unclosed.xml", Item::registered, Item::registered},
        {"package-cdata-close-only.xml", Item::retried, Item::registered},
        {"package-id-not-base64.xml", Item::failed, Item::registered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ResetReplyState();
        net().Connection = KES::GV_packs::ConnectioState::Ready;
        // Every row reuses the ids m1 and m2; without the deletion, Find could succeed on a record
        // registered by the row before.
        for (const char* id : {"m1", "m2"})
            resources().Resources_ARRAY.Delete(id);
        // The package carries no task item of its own here; the outcome is read from the tasks of
        // its two parts.
        auto DP = request(I::MultiPACK, "PAQUETE#f", nullptr);
        DP->MultiPACK = true;
        DP->SubPaquetes = std::make_shared<SubPaquetesTable>();
        std::map<std::string, std::shared_ptr<KES::TASK_lib::TASK_ITEM>> tasks;
        for (const char* id : {"m1", "m2"}) {
            tasks[id] = task(id);
            // The table holds what the package asked for, which is how an item that the reply does
            // not deliver can still be failed with "not in the package reply".
            DP->SubPaquetes->Add(id, std::make_shared<SubPaquete>(std::make_shared<ResourceInf>(id),
                                                                  I::DownloadMESH, Recipiente(), tasks[id]));
        }
        deliver(DP, fixture(c.file));
        for (const auto& [id, expected] : {std::pair{"m1", c.m1}, std::pair{"m2", c.m2}}) {
            SCOPED_TRACE(id);
            const auto& TI = tasks[id];
            switch (expected) {
            case Item::registered:
                EXPECT_NE(resources().Resources_ARRAY.Find(id), nullptr);
                // `ready` is not checked for a registered item, because no frame has run since the
                // delivery to hand its record over.
                EXPECT_FALSE(TI->error);
                break;
            case Item::failed:
                EXPECT_TRUE(TI->ready);
                EXPECT_TRUE(TI->error);
                EXPECT_EQ(TI->server_msg, "not in the package reply");
                break;
            case Item::retried:
                EXPECT_FALSE(TI->ready);
                break;
            }
        }
        // One item to retry is enough to set the connection to Lost, even if the other was
        // registered, as in package-cdata-close-only.xml.
        const bool retrying = c.m1 == Item::retried || c.m2 == Item::retried;
        EXPECT_EQ(net().Connection, retrying ? ConnectioState::Lost : ConnectioState::Ready);
        EXPECT_FALSE(net().ProcesandoBytes);
        EXPECT_EQ(net().ProcessingPendientes, 0);
        platform::Scene::current().routines().stopAll(net().DownloaderMH.get());
    }
}

// A package request answered by a reply that is no package: no item will come, so every
// sub-request fails at once (error, reason, ready, and a not-found marker for its receivers).
TEST_F(ReplyFixtures, APackageAnsweredByAnotherReplyFailsEverySubRequest) {
    // Each reason names the type that came instead of a package; for the status reply it also
    // gives the answer carried, DataBaseERROR.
    const std::pair<const char*, const char*> cases[] = {
        {"package-answered-by-status.xml", "not a package reply: ServerRESPONSE DataBaseERROR"},
        {"package-answered-by-remoteerror.xml", "not a package reply: REMOTEERROR"},
        {"package-answered-by-framework.xml", "not a package reply: FRAMEWORK"},
        {"package-answered-by-virtualfolder.xml", "not a package reply: VIRTUALFOLDER"},
    };
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(file);
        ResetReplyState();
        platform::LogCapture log;
        auto DP = request(I::MultiPACK, "PAQUETE#f", task("PAQUETE#f"));
        DP->MultiPACK = true;
        DP->SubPaquetes = std::make_shared<SubPaquetesTable>();
        std::map<std::string, std::shared_ptr<KES::TASK_lib::TASK_ITEM>> tasks;
        for (const char* id : {"m1", "m2"}) {
            tasks[id] = task(id);
            DP->SubPaquetes->Add(id, std::make_shared<SubPaquete>(std::make_shared<ResourceInf>(id),
                                                                  I::DownloadMESH, Recipiente(), tasks[id]));
        }
        // A further task waiting for m2, outside the package and so not in `tasks`. Only the
        // not-found marker can tell it of the failure, hence the frames run before it is checked.
        auto receiver = task("m2");
        resources().RECIPIENTES_PENDIENTES.anadir_RECIPIENTE_PENDIENTE(receiver, "m2", Recipiente());
        deliver(DP, fixture(file));
        for (const auto& [id, TI] : tasks) {
            // The sub-requests have ended by the time `deliver` returns, before a frame runs.
            EXPECT_TRUE(TI->ready) << id;
            EXPECT_TRUE(TI->error) << id;
            EXPECT_EQ(TI->server_msg, reason) << id;
        }
        // The failure is logged once for the whole package, with the number of its items, not once
        // for each item.
        EXPECT_EQ(log.count(platform::LogLevel::Error, "fallan sus 2 items"), 1);
        atlas::test::runFrames(2);
        EXPECT_TRUE(receiver->ready);
        EXPECT_TRUE(receiver->error);
        platform::Scene::current().routines().stopAll(net().DownloaderMH.get());
    }
}

} // namespace
