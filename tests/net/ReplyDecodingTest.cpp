// Reply decoding: the four envelope forms, the probe, where "<Tipo>" may stand, and replies that
// cannot be decoded, which take the failure path without leaving the processing state behind.
#include "ReplyFixture.h"

#include "core/EncBase64.h"
#include "core/EncUtf8.h"
#include "net/ReplyDecoder.h"
#include "platform/base/LogCapture.h"

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;
using atlas::peer::PeerKeys;
using atlas::peer::ReplyBuilder;
using atlas::peer::ReplyForm;
using KES::GV_packs::ConnectioState;
using platform::LogLevel;

// Feeds reply bytes to the reply processing and checks what comes out. Most tests pass a body to
// deliver together with a pending request and then look at the task, the stored resources, the
// connection state and the log; others call FindReplyType, ReplyProbe and DecodeReplyBytes
// directly. Good replies must give the same result in all four envelope forms, while broken ones
// must end as FORMAT_ERROR with the processing state cleared. That state is global, so a test that
// delivers several replies in a loop has to clear what one round leaves for the next.
class ReplyDecoding : public atlas::test::ReplyFixture {
  protected:
    static std::string form(const std::string& text, ReplyForm f) {
        return ReplyBuilder::wrap(text, f, PeerKeys::fromRunConfig());
    }
};

// In the order encrypted, Base64: plain, encrypted, Base64 alone, and encrypted bytes in Base64.
const ReplyForm kForms[] = {{false, false}, {true, false}, {false, true}, {true, true}};

TEST_F(ReplyDecoding, EveryEnvelopeFormOfAStatusReplyAndARecordIsRead) {
    const std::string record = ReplyBuilder::contentRecord("ESTRUCTURE", "ESTRUCTURE", "e1", "  <X>1</X>\n");
    for (const auto& f : kForms) {
        SCOPED_TRACE(::testing::Message() << "encrypted " << f.encrypted << " base64 " << f.base64);
        // Without this the record stored by an earlier form would satisfy the lookup, even if the
        // present form were not read at all.
        KES::GV::get().RESOURCES.Resources_ARRAY.Delete("e1");
        auto status = task("s1");
        deliver(request(I::DeleteITEM, "s1", status), form(ReplyBuilder::statusReply("ItemDELETED"), f));
        EXPECT_TRUE(status->ready);
        EXPECT_EQ(status->server_msg, "ItemDELETED");

        auto structure = task("e1");
        deliver(request(I::DownloadESTRUCTURE, "e1", structure), form(record, f));
        const auto held = resources().Resources_ARRAY.Find("e1");
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->Str, record);
        // The task must hold the very object in the resource table, not an equal one.
        EXPECT_EQ(structure->atlas_object, held);
    }
    EXPECT_EQ(net().Connection, ConnectioState::Ready);
    EXPECT_EQ(net().ProcessingPendientes, 0);
}

TEST_F(ReplyDecoding, TheTypeMustStartAtCharacterElevenOrLater) {
    struct Case {
        const char* prefix;
        bool typed;
    };
    const Case cases[] = {
        {"<KEDATA>", false},                 // index 8
        {"<KEDATA>\t\t", false},             // index 10
        {"<KEDATA>\n  ", true},              // index 11
        {"<KEDATA>\r\n  ", true},            // index 12
        {"<KEDATA>\xC3\xB1\xC3\xB1", false}, // 12 bytes but 10 characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        const std::string text = std::string(c.prefix) + "<Tipo>ServerRESPONSE</Tipo>";
        // An early tag gives two results: no type, and a mark that a tag was seen in the wrong
        // place.
        EXPECT_EQ(FindReplyType(text).type.empty(), !c.typed);
        EXPECT_EQ(FindReplyType(text).tagMisplaced, !c.typed);
    }
    // Here the tag stands at 11 but is never closed: there is no type, yet the place is not at
    // fault.
    EXPECT_EQ(FindReplyType("<KEDATA>\n  <Tipo>MESH").type, "");
    EXPECT_FALSE(FindReplyType("<KEDATA>\n  <Tipo>MESH").tagMisplaced);
    EXPECT_EQ(FindReplyType("<KEDATA>\n  <Tipo>A</Tipo><Tipo>B</Tipo>").type, "A");
    // A later "<Tipo>" does not rescue an early one.
    EXPECT_EQ(FindReplyType("<KEDATA><Tipo>A</Tipo>\n  <Tipo>B</Tipo>").type, "");
}

TEST_F(ReplyDecoding, TheProbeDecidesBase64AndPlainText) {
    using Bytes = std::vector<uint8_t>;
    const Bytes shortBase64{'Q', 'U', 'J', 'D'};
    // "QUJD" is valid Base64 by itself, but the probe pads it with 16 zero characters, which are
    // not. A reply shorter than the probe is therefore not taken for Base64.
    EXPECT_EQ(ReplyProbe(shortBase64, 20).size(), 20u); // zero-filled
    EXPECT_FALSE(KES::ENC_lib::IsBase64String(ReplyProbe(shortBase64, 20)));
    // The first byte decides: '<' means plain text. An empty reply and one with a leading space do
    // not count as plain.
    EXPECT_TRUE(AlredyDecrypted_SUBFUNCTION(Bytes{'<', 'x'}));
    EXPECT_FALSE(AlredyDecrypted_SUBFUNCTION(Bytes{}));
    EXPECT_FALSE(AlredyDecrypted_SUBFUNCTION(Bytes{' ', '<'}));
}

// A plain package reply asked for in place is read where its bytes are; any other reply, or a
// package that is not well-formed UTF-8 (which must be repaired), is read into text as before.
TEST_F(ReplyDecoding, APlainPackageIsLeftInItsBytesOnlyWhenItNeedsNoRepair) {
    using Bytes = std::vector<uint8_t>;
    const std::string package = "<KEDATA>\n  <Tipo>PAQUETE</Tipo>\n</KEDATA>\n";
    const std::string status = ReplyBuilder::statusReply("ItemDELETED");
    struct Case {
        std::string text;
        bool inPlace;
        bool leftInBytes;
    } cases[] = {{package, true, true},
                 {package, false, false},
                 {status, true, false},
                 {package + "\xC3", true, false}};
    for (const auto& c : cases) {
        // A fresh copy for each case, so the check at the end can show that decoding left the
        // input unchanged.
        Bytes bytes(c.text.begin(), c.text.end());
        const auto reply = DecodeReplyBytes(bytes, false, false, c.inPlace);
        EXPECT_EQ(reply.textIsBytes, c.leftInBytes) << c.text;
        // The text must be the same whether it stayed in the bytes or was copied. In the last case
        // the lone 0xC3 opens a two-byte sequence that never ends, so it has to be repaired.
        EXPECT_EQ(ReplyText(reply, bytes), KES::ENC_lib::Utf8Text(Bytes(c.text.begin(), c.text.end())))
            << c.text;
        EXPECT_EQ(bytes, Bytes(c.text.begin(), c.text.end())) << "the bytes are left as they came";
    }
}

// The probe reads as the first bytes in a zero-filled buffer: a sequence cut by the end of the
// reply or by the probe's length is one replacement character either way.
TEST_F(ReplyDecoding, TheProbeReadsLikeAZeroFilledBuffer) {
    using Bytes = std::vector<uint8_t>;
    // Some sequences are cut by the end of the input, such as 0xE2 0x82 without its third byte.
    // The four-byte one starts at index 2, so a probe of 3 keeps one of its bytes, a probe of 5
    // keeps three, and a probe of 20 holds it whole.
    const Bytes cases[] = {{},
                           {'<', 'K'},
                           {'a', 0xE2, 0x82},
                           {'a', 0xC3},
                           {0xE2, 0x82, 0xAC, 'b'},
                           {'x', 'y', 0xF0, 0x9F, 0x98, 0x80, 'z'}};
    for (const auto& bytes : cases) {
        for (const std::size_t size : {std::size_t{3}, std::size_t{5}, std::size_t{20}}) {
            // The model to compare with: a real zero-filled buffer, decoded in full. The min keeps
            // the copy inside both the input and the buffer.
            Bytes buffer(size, 0);
            std::copy_n(bytes.begin(), std::min(size, bytes.size()), buffer.begin());
            EXPECT_EQ(ReplyProbe(bytes, size), KES::ENC_lib::Utf8Text(buffer))
                << bytes.size() << " bytes, probe of " << size;
        }
    }
}

// Each broken form ends in the FORMAT_ERROR path: logged, the request retried, nothing left set.
TEST_F(ReplyDecoding, BrokenRepliesTakeTheFormatErrorPath) {
    std::string badBase64 = KES::ENC_lib::UTF8ToBase64(ReplyBuilder::statusReply("ItemDELETED"));
    // Position 40 is far enough in that the start still looks like Base64, so the fault shows up
    // when the whole text is decoded.
    badBase64[40] = '*';
    struct Case {
        const char* name;
        std::string body;
        const char* logLine;
    };
    // The type cases decode but yield no usable type. "QUJD" is too short to pass the probe as
    // Base64 and so fails as ciphertext, and the 17 raw bytes are one more than an AES block.
    const Case cases[] = {
        {"type too early", "<KEDATA><Tipo>ServerRESPONSE</Tipo></KEDATA>", "FORMAT_ERROR:  "},
        {"no type at all", "<KEDATA>\n  <Nada/>\n</KEDATA>", "FORMAT_ERROR:  "},
        {"unclosed type", "<KEDATA>\n  <Tipo>ServerRESPONSE", "FORMAT_ERROR:  "},
        {"bad Base64 after a Base64 probe", badBase64, "Base64 layer does not decode"},
        {"short Base64 text", "QUJD", " Imposible Desencriptar:  "},
        {"bytes that do not decrypt",
         std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11", 17),
         " Imposible Desencriptar:  "},
        {"empty body", "", "FORMAT_ERROR:  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves the connection Lost, so both the reply state and the connection
        // are put back before the next one.
        KES::ENLACER_lib::ResetReplyState();
        net().Connection = ConnectioState::Ready;
        // Made anew in each round, so the exact count of the retry line covers this case alone.
        platform::LogCapture log;
        auto TI = task("d1");
        auto DP = request(I::DeleteITEM, "d1", TI);
        auto DeC = deliver(DP, c.body);
        EXPECT_GE(log.count(LogLevel::Error, c.logLine), 1);
        EXPECT_EQ(DeC->error_message, "FORMAT_ERROR");
        EXPECT_TRUE(DeC->FORMAT_ERROR);
        EXPECT_EQ(log.count(LogLevel::Message, "Intentar_Descarga_de_nuevo : Intento  0       d1"), 1);
        EXPECT_EQ(net().Connection, ConnectioState::Lost);
        EXPECT_FALSE(net().ProcesandoBytes);
        EXPECT_EQ(net().ProcessingPendientes, 0);
        EXPECT_FALSE(TI->ready);
        // Stops what this case left running on the component, so that its retry cannot act during
        // the next case.
        platform::Scene::current().routines().stopAll(net().DownloaderMH.get());
    }
}

TEST_F(ReplyDecoding, TheSignInReplyTextNeverReachesTheLog) {
    platform::LogCapture log;
    // The type stands at index 8, too early, so this sign-in reply takes the failure path, where
    // the reply text would otherwise be logged.
    const std::string secret =
        "<KEDATA><Tipo>ServerRESPONSE</Tipo><RESOURCE_ID>7,SESSION-42</RESOURCE_ID></KEDATA>";
    deliver(request(I::CheckLOGIN2, "login", task("login")), secret);
    EXPECT_FALSE(log.contains("SESSION-42"));
    EXPECT_GE(log.count(LogLevel::Error, "<reply text withheld>"), 1);
}

TEST_F(ReplyDecoding, AHugeUnreadableReplyIsLoggedInPart) {
    platform::LogCapture log;
    // Over a million characters and no type, so the failure path has a huge text to report; the
    // limit of 4000 is checked on each logged line.
    deliver(request(I::DeleteITEM, "h1", task("h1")), "<KEDATA>" + std::string(1 << 20, 'x'));
    for (const auto& line : log.lines())
        EXPECT_LE(line.text.size(), 4000u);
}

} // namespace
