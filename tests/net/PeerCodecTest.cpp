// The protocol peer reads what the system's own field protection and listing encoder produce, and
// writes replies in the envelope forms the system reads.
#include "core/EncAes.h"
#include "core/EncBase64.h"
#include "core/EncDigest.h"
#include "core/EncFieldProtection.h"
#include "core/EncGzip.h"
#include "core/EncUrlEscape.h"
#include "peer/FakePeer.h"
#include "peer/PackageListing.h"
#include "peer/PeerRouter.h"
#include "peer/ProtocolCodec.h"
#include "peer/ReplyBuilder.h"
#include "support/system/FreshGlobals.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>

namespace {
using namespace atlas::peer;
namespace ENC = KES::ENC_lib;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Checks the protocol peer against the system's own encoders, in both directions. Queries built
// with ENC::ProtectField are read back by ProtocolCodec::decodeFields, listings written by
// ENC::StrToB64GZipped go through PackageListing::decode, and replies from ReplyBuilder are opened
// with the system's decryption. The tests share keys_, which SetUp reads after the test secrets
// are installed, and the query helper that gives a request its wire form. The last test joins
// these parts: a PeerRouter with the same keys answers a request through a fake transport that
// moves on when it is polled.
class PeerCodec : public atlas::test::FreshGlobals {
  protected:
    // The order counts: the globals are made fresh, the secrets are installed into them, and the
    // keys are read last, so that keys_ matches what ENC::ProtectField uses.
    void SetUp() override {
        FreshGlobals::SetUp();
        atlas::test::installTestSecrets();
        keys_ = PeerKeys::fromRunConfig();
    }

    // The wire form of a GET query: protected fields, the clear fields, then `tail`.
    static std::string query(const Fields& fields, const std::string& rkey, bool encDis,
                             const std::string& tail) {
        std::string out;
        // Name and value are both escaped, since Base64 may hold '+', '/' and '=', which mean
        // something else in a query. Each pair brings its own '&', so an empty list adds nothing.
        for (const auto& [name, value] : fields) {
            const auto field = ENC::ProtectField(name, value, rkey, encDis);
            out += ENC::UrlEscape(field.name) + "=" + ENC::UrlEscape(field.value) + "&";
        }
        // The flag is written when set and left out otherwise; its absence is how the decoder
        // learns that it is false.
        if (encDis) out += "EncDis=1&";
        // RKey stands behind the fields that were protected with it, so a decoder must find it
        // before it can read them. With an empty tail the query ends in "EncV2=1&" and carries no
        // cache token.
        return out + "RKey=" + ENC::UrlEscape(rkey) + "&EncV2=1&" + tail;
    }

    PeerKeys keys_;
};

TEST_F(PeerCodec, DecodesFieldsThatTheSystemProtected) {
    // The values hold what could be lost on the way: '#' marks, non-ASCII text and quotes, the
    // query's own separators, an empty value and a long one. VERSION is there twice, so a decoder
    // that keeps one value per name fails.
    const Fields fields{{"fileName_decrypted", "ENV#owner#42"},
                        {"LANGUAGE", "Spanish"},
                        {"VERSION", "3.1"},
                        {"ErrorData", "Ñandú ü 中文 \"quoted\""},
                        {"url", "a&b=c+d/e%f?g#h"},
                        {"DataHash", ""},
                        {"xml_b64data", std::string(300, 'x')},
                        {"VERSION", "3.1"},
                        {"Instruction", "DownloadWELCOME_MSG"}};
    for (const bool encDis : {false, true}) {
        const std::string rkey = ENC::Generate_Rkey();
        // The token goes in as a bare parameter without '=', which is how the decoder tells it
        // from a field.
        const std::string token = ENC::Md5Sum("2024-01-02 03:04:05");
        const DecodedRequest decoded =
            ProtocolCodec::decodeFields(query(fields, rkey, encDis, token + "&"), keys_);
        // The streamed message is evaluated on failure alone, so front() is not called on an empty
        // problem list.
        ASSERT_TRUE(decoded.ok()) << decoded.problems.front();
        EXPECT_EQ(decoded.rkey, rkey);
        EXPECT_TRUE(decoded.encV2);
        EXPECT_EQ(decoded.encDis, encDis);
        EXPECT_TRUE(decoded.hasCacheToken);
        EXPECT_EQ(decoded.cacheToken, token);
        EXPECT_TRUE(decoded.endsWithAmpersand);
        // The sizes must agree before the loop, which indexes both lists by position and so checks
        // the order too.
        ASSERT_EQ(decoded.fields.size(), fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(decoded.fields[i].name, fields[i].first) << i;
            EXPECT_EQ(decoded.fields[i].value, fields[i].second) << i;
            EXPECT_TRUE(decoded.fields[i].checkOk) << i;
        }
        EXPECT_EQ(decoded.values("VERSION"), (std::vector<std::string>{"3.1", "3.1"}));
        EXPECT_EQ(decoded.instruction(), "DownloadWELCOME_MSG");
    }
}

TEST_F(PeerCodec, ACacheableQueryHasNoTokenAndTheFixedKey) {
    // A cacheable request uses the configured key in place of a generated one, so that equal
    // requests give equal RKey text.
    const std::string rkey = atlas::test::testSecrets().cacheableKey;
    const DecodedRequest decoded =
        ProtocolCodec::decodeFields(query({{"Instruction", "MultiPACK_CACHEABLE"}}, rkey, false, ""), keys_);
    ASSERT_TRUE(decoded.ok());
    EXPECT_FALSE(decoded.hasCacheToken);
    EXPECT_EQ(decoded.rkey, keys_.cacheableKey);
    EXPECT_EQ(decoded.instruction(), "MultiPACK_CACHEABLE");
}

TEST_F(PeerCodec, ReportsWhatItCannotRead) {
    const std::string rkey = ENC::Generate_Rkey();
    // A copy with one key changed: RKey still reads well, so the failure must come from the shared
    // field key.
    PeerKeys wrongKeys = keys_;
    wrongKeys.fieldKey = "WrongFieldKey0123456789abcdefGHI";
    // Protected correctly, but under a name the peer does not know. The wire carries a digest of
    // the name, so the peer can match it only against names it has.
    const auto unknown = ENC::ProtectField("NotAKnownName", "v", rkey, false);
    struct Case {
        const char* what;
        std::string encoded;
        PeerKeys keys;
        // A part of the expected message, searched for in the first problem reported.
        const char* problem;
    };
    // "short" has 5 of the 16 characters needed, and "%21%21" unescapes to "!!", which is outside
    // the Base64 alphabet. For the wrong key the message must at least name the field, LANGUAGE.
    const Case cases[] = {
        {"no request key", "abcdef12=QUJD&EncV2=1&", keys_, "no RKey"},
        {"short request key", "RKey=short&EncV2=1&", keys_, "RKey shorter than 16 characters"},
        {"unknown name",
         unknown.name + "=" + ENC::UrlEscape(unknown.value) + "&RKey=" + ENC::UrlEscape(rkey) + "&", keys_,
         "no known name has this digest"},
        {"value not Base64", "abcdef12=%21%21&RKey=" + ENC::UrlEscape(rkey) + "&", keys_,
         "value is not Base64"},
        {"another shared key", query({{"LANGUAGE", "English"}}, rkey, false, ""), wrongKeys, "LANGUAGE"},
    };
    for (const Case& c : cases) {
        const DecodedRequest decoded = ProtocolCodec::decodeFields(c.encoded, c.keys);
        // Must be an ASSERT: the next check calls front() on the problems whether it passes or
        // not.
        ASSERT_FALSE(decoded.ok()) << c.what;
        EXPECT_NE(decoded.problems.front().find(c.problem), std::string::npos)
            << c.what << ": " << decoded.problems.front();
    }
    // A name the caller adds is found as well.
    const auto extra = ProtocolCodec::decodeFields(unknown.name + "=" + ENC::UrlEscape(unknown.value) +
                                                       "&RKey=" + ENC::UrlEscape(rkey) + "&",
                                                   keys_, {"NotAKnownName"});
    // The same field failed above with "no known name has this digest"; the extra name is the
    // difference.
    ASSERT_TRUE(extra.ok());
    EXPECT_EQ(extra.value("NotAKnownName"), "v");
}

TEST_F(PeerCodec, DecodesThePackageListingTheSystemWrites) {
    // '$' parts the groups, '|' ends the instruction, ',' parts the entries and '?' leads to an
    // entry's hash. T1 has no '?' and so gets an empty hash.
    const std::string text = "DownloadTEXTURE|T1,T2?h2$DownloadMESH|M1?h1";
    const PackageListing listing = PackageListing::decode(ENC::StrToB64GZipped(text));
    ASSERT_TRUE(listing.ok()) << listing.error;
    EXPECT_TRUE(listing.headerWasOnes);
    EXPECT_EQ(listing.text, text);
    ASSERT_EQ(listing.groups.size(), 2u);
    EXPECT_EQ(listing.groups[0].instruction, "DownloadTEXTURE");
    EXPECT_EQ(listing.groups[0].entries, (std::vector<ListingEntry>{{"T1", ""}, {"T2", "h2"}}));
    EXPECT_EQ(listing.entriesOf("DownloadMESH"), (std::vector<ListingEntry>{{"M1", "h1"}}));
}

TEST_F(PeerCodec, BrokenListingsGiveAnErrorNotACrash) {
    auto bytes = ENC::Base64Decode(ENC::StrToB64GZipped("DownloadMESH|M1")).value;
    auto badCrc = bytes;
    // A gzip stream ends in a 4-byte CRC and a 4-byte length, so size() - 8 is the first CRC byte.
    // Flipping all its bits is certain to change it.
    badCrc[badCrc.size() - 8] ^= 0xff;
    auto truncated = bytes;
    // Takes off the 8-byte trailer and the last 4 bytes before it.
    truncated.resize(bytes.size() - 12);
    auto extra = bytes;
    extra.push_back(0);
    // The first five fail at the Base64 or gzip layer. The last two unpack well but break the
    // listing's grammar: one has no '|', the other ends in '$' with no group behind it.
    const std::string cases[] = {"not base64!",
                                 ENC::Base64Encode(ENC::Bytes{1, 1, 1}),
                                 ENC::Base64Encode(badCrc),
                                 ENC::Base64Encode(truncated),
                                 ENC::Base64Encode(extra),
                                 ENC::StrToB64GZipped("NoBarHere"),
                                 ENC::StrToB64GZipped("DownloadMESH|M1$")};
    for (const auto& c : cases)
        EXPECT_FALSE(PackageListing::decode(c).ok()) << c;
}

TEST_F(PeerCodec, RepliesHaveTheEnvelopeTheSystemReads) {
    const std::string status = ReplyBuilder::statusReply("LoginSUCCESSFUL", std::string("12,sess<1>"));
    EXPECT_EQ(status.rfind("<KEDATA>", 0), 0u);
    // 8 characters of "<KEDATA>", a line break and two spaces make 11, the earliest place where
    // the system accepts the type.
    EXPECT_EQ(status.find("<Tipo>"), 11u);
    EXPECT_NE(status.find("<Tipo>ServerRESPONSE</Tipo>"), std::string::npos);
    EXPECT_NE(status.find("<RESPUESTA>LoginSUCCESSFUL</RESPUESTA>"), std::string::npos);
    EXPECT_NE(status.find("<RESOURCE_ID>12,sess&lt;1&gt;</RESOURCE_ID>"), std::string::npos);

    const std::string encrypted = ReplyBuilder::wrap(status, {true, false}, keys_);
    // The encrypted form is raw bytes carried in a string, while the decryption takes a byte
    // vector.
    ENC::Bytes cipher(encrypted.begin(), encrypted.end());
    EXPECT_EQ(ENC::desencriptar_autokey(cipher).value, status);
    // These 11 characters encode the 8 bytes of "<KEDATA>". The last one also takes two bits of
    // the next byte, which are zero for a line break.
    EXPECT_EQ(ReplyBuilder::wrap(status, {false, true}, keys_).substr(0, 11), "PEtFREFUQT4");
    EXPECT_EQ(ENC::FromToBase64AndDecrypt(ReplyBuilder::wrap(status, {true, true}, keys_)).value, status);

    const std::string record = ReplyBuilder::contentRecord("MESH", "MESH", "M1", "  <MESH/>\n");
    EXPECT_GE(record.find("<Tipo>MESH</Tipo>"), 11u);
    // The third member chooses how the content is written: plain for M1, in a CDATA section for
    // T1. Both are Base64 inside.
    const std::string package =
        ReplyBuilder::packageReply({{"M1", record, false, std::nullopt}, {"T1", "x", true, std::nullopt}});
    EXPECT_EQ(package.find("<Tipo>"), 11u);
    EXPECT_NE(package.find("<O><fileID>" + ENC::UTF8ToBase64("M1") + "</fileID><bytes>" +
                           ENC::UTF8ToBase64(record) + "</bytes></O>"),
              std::string::npos);
    EXPECT_NE(package.find("<bytes><![CDATA[" + ENC::UTF8ToBase64("x") + "]]></bytes>"), std::string::npos);
}

TEST_F(PeerCodec, TheRouterAnswersThroughTheFakeTransport) {
    PeerRouter router(keys_);
    // Echoing LANGUAGE proves that the handler got the decoded field. The value is dereferenced
    // unchecked, so a request to this handler must carry it.
    router.on("DownloadWELCOME_MSG", [](const DecodedRequest& request, const PeerRequest&) {
        return PeerReply::of(
            ReplyBuilder::serviceReply("WELCOME_MSG", {{"LANG", *request.value("LANGUAGE")}}));
    });
    // The 2 is the number of polls until the reply is there: not done after the first, done after
    // the second.
    platform::FakeTransport transport(fakeHandler(router.handler(), 2));
    const std::string rkey = ENC::Generate_Rkey();
    platform::HttpRequestSpec outgoing;
    outgoing.url =
        "https://main.test.invalid/ss/comwelcome.php?" +
        query({{"LANGUAGE", "English"}, {"Instruction", "DownloadWELCOME_MSG"}}, rkey, false, "tok&");
    // One space as the body, which gives the content-length of "1" checked below.
    outgoing.body = {' '};
    auto request = transport.start(outgoing);
    transport.poll();
    EXPECT_FALSE(request->done());
    transport.poll();
    ASSERT_TRUE(request->done());
    EXPECT_EQ(request->status(), 200);
    EXPECT_NE(std::string(request->body().begin(), request->body().end()).find("<LANG>English</LANG>"),
              std::string::npos);
    const auto exchanges = router.exchanges();
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(exchanges[0].request.path, "/ss/comwelcome.php");
    EXPECT_EQ(exchanges[0].request.header("content-length"), "1");
    EXPECT_EQ(router.decodedOf("DownloadWELCOME_MSG").size(), 1u);
}

} // namespace
