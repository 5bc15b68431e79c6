// The sender, through the fake transport and the protocol peer: each operation's fields in the
// exact order, names and values; the GET query and the form; the one-space GET body; the link
// states; fresh listings per attempt; and no secret in the log.
#include "QueueFixture.h"

#include "core/EncDigest.h"
#include "core/EncUrlEscape.h"
#include "net/DownloadHelper.h"
#include "net/DownloadScheduler.h"
#include "peer/PackageListing.h"
#include "peer/ProtocolCodec.h"
#include "platform/base/LogCapture.h"
#include "platform/system/SystemInfo.h"
#include "support/system/ItemFormFields.h"

#include <gmock/gmock.h>

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;
using atlas::peer::DecodedRequest;
using atlas::test::runFrames;
using KES::GV_packs::ConnectioState;
using Names = std::vector<std::string>;

// Names of the item fields in the order UpdateITEM sends them. The first test fills them with
// eighteen generated values, so adding or moving a name here changes what that test expects.
const Names& kItemFields = atlas::test::ItemFormFields();

// Joins the lists in the order given and keeps repeats, so an expected field order can be written
// as fixed names placed around kItemFields.
Names concat(std::initializer_list<Names> parts) {
    Names all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The tests queue an operation, run frames and look at the traffic from two sides:
// transport->requests() holds each request as it was handed to the transport, while router holds
// what the peer decoded from the requests that reached it. A handler that answers without the
// router leaves its request in the first list alone.
class RequestSender : public atlas::test::QueueFixture {
  protected:
    void SetUp() override {
        QueueFixture::SetUp();
        // Well above the ten operations the first test queues together, so a limit on transfers
        // doesn't hold any of them back. The base SetUp has already run, so these two values are
        // the ones the tests start with.
        net().MaximasDescargasSimultaneas = 50;
        Tiempo_Entre_Intentos_De_Descarga = 0;
    }
    // The tests expect these values back as userID "7", sID "s3ss" and passhash as the MD5 of
    // "pw". A test that doesn't call this sees the three fields empty.
    static void signIn() { KES::GV::get().USER.Login("7", "s3ss", "ana", "pw"); }
    // Runs frames until `count` requests were sent (at most 20 frames).
    void sendUntil(std::size_t count) {
        // The count is tested before each frame, so no frame runs once it is reached. It covers
        // the whole test: a second call after sendUntil(1) must ask for 2 to wait for one more
        // request.
        for (int i = 0; i < 20 && transport->requests().size() < count; ++i)
            runFrames(1);
        // Also fails when one frame sends more than was asked for. A failed ASSERT leaves this
        // helper but not the calling test, which goes on to its own checks.
        ASSERT_EQ(transport->requests().size(), count);
    }
    // Takes the last match, or an empty request if the peer saw none; the checks on names or ok()
    // then report the failure instead of a crash on back().
    DecodedRequest decodedOf(const std::string& instruction) {
        const auto all = router->decodedOf(instruction);
        return all.empty() ? DecodedRequest{} : all.back();
    }
    // Takes the first match, unlike decodedOf. The two describe the same exchange only while an
    // instruction was sent once, as in the tests that use both.
    atlas::peer::PeerRequest requestOf(const std::string& instruction) {
        for (const auto& e : router->exchanges())
            if (e.decoded.instruction() == instruction) return e.request;
        return {};
    }
};

// Table test: every row is queued first, then all are sent, and each is found again by its
// instruction name. The names are compared as a whole list, so a missing, extra or moved field
// fails the row.
TEST_F(RequestSender, EachOperationSendsItsFieldsInTheFixedOrder) {
    signIn();
    const std::string version = KES::GV::get().SOFTWARE.CurrentVersion;
    // One value per item field, "v0" to "v17". Numbering them shows which position a field was
    // filled from: ForCommunity must receive "v17", the last one.
    std::vector<std::string> item(18);
    for (std::size_t i = 0; i < item.size(); ++i)
        item[i] = "v" + std::to_string(i);
    // The instruction is the name that travels in the request, which can differ from the one
    // queued: the two lookups at the end queue DownloadMESH and DownloadESTRUCTURE but travel as
    // MultiPACK_CACHEABLE and MultiPACK. The token flag says whether the address must carry a
    // cache token.
    struct Case {
        std::string instruction;
        std::function<void()> queue;
        std::string method, path;
        Names names;
        bool token;
    } cases[] = {
        {"DownloadWELCOME_MSG",
         [] {
             // The three values fill GetTOS, LoginCount and CompCount; the sender adds the rest.
             // VERSION is expected twice, once among the leading fields and once in the common
             // tail.
             ComunicateWithSever(nullptr, I::DownloadWELCOME_MSG, {"1", "3", "4"});
         },
         "GET",
         "/ss/comwelcome.php",
         {"LANGUAGE", "VERSION", "PLATFORM", "GetTOS", "LoginCount", "CompCount", "VERSION", "Instruction"},
         true},
        {"ReportERROR",
         [] { ComunicateWithSever(nullptr, I::ReportERROR, {"boom"}); },
         "POST",
         "/ss/comsecure.php",
         {"ErrorData", "VERSION", "Instruction", "userID", "sID"},
         false},
        {"SaveHISTOLOGY",
         [] { ComunicateWithSever(nullptr, I::SaveHISTOLOGY, {"<h/>"}, "H1", "hh"); },
         "POST",
         "/ss/comsecure.php",
         {"fileName_decrypted", "HistologyData", "DataHash", "VERSION", "Instruction", "userID", "sID",
          "passhash"},
         false},
        {"DeleteUPLOAD",
         [] { ComunicateWithSever(nullptr, I::DeleteUPLOAD, {"img9"}); },
         "GET",
         "/ss/comsecure.php",
         {"id", "VERSION", "Instruction", "userID", "sID", "passhash"},
         true},
        {"OpenHISTOLOGYPANEL",
         [] { ComunicateWithSever(nullptr, I::OpenHISTOLOGYPANEL); },
         "GET",
         "/ss/comsecure.php",
         {"VERSION", "Instruction", "userID", "sID", "passhash"},
         true},
        {"MoveITEM",
         [] {
             // The values go to id and new_parent_id in that order. LANGUAGE comes before them
             // although the caller doesn't pass it.
             ComunicateWithSever(nullptr, I::MoveITEM, {"a", "b"});
         },
         "GET",
         "/ss/comsecure.php",
         {"LANGUAGE", "id", "new_parent_id", "VERSION", "Instruction", "userID", "sID", "passhash"},
         true},
        {"UpdateITEM", [&] { ComunicateWithSever(nullptr, I::UpdateITEM, item, "IT1", "hx"); }, "POST",
         "/ss/comsecure.php",
         concat({{"LANGUAGE", "fileName_decrypted"},
                 kItemFields,
                 {"DataHash", "VERSION", "Instruction", "userID", "sID", "passhash"}}),
         false},
        {"ANALYTICS",
         [] {
             // No userID, sID or passhash is expected here although the user is signed in: whether
             // credentials are added depends on the operation.
             ComunicateWithSever(nullptr, I::ANALYTICS, {"c", "v"});
         },
         "POST",
         "/ss/comsecure.php",
         {"code", "values", "VERSION", "Instruction"},
         false},
        {"MultiPACK_CACHEABLE",
         [] { atlas::test::QueueFixture::lookup(nullptr, I::DownloadMESH, "M1", "h1"); },
         "GET",
         "/ss/comgetdata.php",
         {"ListadoGZipped", "VERSION", "Instruction"},
         false},
        {"MultiPACK",
         [] { atlas::test::QueueFixture::lookup(nullptr, I::DownloadESTRUCTURE, "E1"); },
         "GET",
         "/ss/comgetdata.php",
         {"ListadoGZipped", "VERSION", "Instruction"},
         true},
    };
    // All rows are queued before the first frame. The two lookups must still leave as separate
    // requests, because a cacheable and a plain package are not merged; the exact count of ten
    // below depends on it.
    for (const auto& c : cases)
        c.queue();
    sendUntil(std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.instruction);
        const auto decoded = decodedOf(c.instruction);
        const auto request = requestOf(c.instruction);
        EXPECT_TRUE(decoded.ok()) << testing::PrintToString(decoded.problems);
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(decoded.names(), c.names);
        EXPECT_EQ(decoded.hasCacheToken, c.token);
        EXPECT_TRUE(decoded.encV2);
        EXPECT_FALSE(decoded.encDis);
        // A loop, because the welcome message carries VERSION twice and both copies must match.
        for (const auto& v : decoded.values("VERSION"))
            EXPECT_EQ(v, version);
    }
    const auto welcome = decodedOf("DownloadWELCOME_MSG");
    EXPECT_EQ(welcome.value("LANGUAGE"), "English");
    EXPECT_EQ(welcome.value("PLATFORM"), "LinuxPlayer");
    EXPECT_EQ(welcome.values("GetTOS"), Names{"1"});
    const auto save = decodedOf("SaveHISTOLOGY");
    EXPECT_EQ(save.value("fileName_decrypted"), "H1");
    EXPECT_EQ(save.value("HistologyData"), "<h/>");
    EXPECT_EQ(save.value("DataHash"), "hh");
    EXPECT_EQ(save.value("userID"), "7");
    EXPECT_EQ(save.value("sID"), "s3ss");
    EXPECT_EQ(save.value("passhash"), KES::ENC_lib::Md5Sum("pw"));
    const auto update = decodedOf("UpdateITEM");
    // Two leading fields, eighteen item fields and six trailing ones: 2 + 18 + 6 = 26.
    EXPECT_EQ(update.fields.size(), 26u);
    EXPECT_EQ(update.value("ForCommunity"), "v17");
    const auto mesh = decodedOf("MultiPACK_CACHEABLE");
    // A cacheable package is sent under the fixed key instead of one made per request; that is
    // what lets its address repeat.
    EXPECT_EQ(mesh.rkey, atlas::test::testSecrets().cacheableKey);
    // The sub-requests travel packed in one field. Decoded, an entry reads as operation, then id,
    // then the hash the caller passed: "DownloadMESH|M1?h1".
    const auto listing = atlas::peer::PackageListing::decode(mesh.value("ListadoGZipped").value_or(""));
    EXPECT_EQ(listing.text, "DownloadMESH|M1?h1");
    EXPECT_THAT(transport->requests().back().url, testing::StartsWith(atlas::test::kAssetServer));
}

// The typed name and password hash travel as the operation's own parameters. The three credential
// fields stay in the form but hold no value; passhash in particular is not the MD5 of an empty
// password.
TEST_F(RequestSender, BeforeTheFirstSignInTheCredentialsGoOutEmpty) {
    ComunicateWithSever(nullptr, I::CheckLOGIN2, {"ana", KES::ENC_lib::Md5Sum("pw"), ""});
    sendUntil(1);
    const auto login = decodedOf("CheckLOGIN2");
    EXPECT_EQ(login.names(), (Names{"Temp_user", "Temp_pass", "Temp_sid", "VERSION", "Instruction", "userID",
                                    "sID", "passhash"}));
    EXPECT_EQ(login.value("userID"), "");
    EXPECT_EQ(login.value("sID"), "");
    EXPECT_EQ(login.value("passhash"), "");
    EXPECT_EQ(requestOf("CheckLOGIN2").path, "/ss/comlogin.php");
}

TEST_F(RequestSender, ARowWithoutCredentialsCarriesNoneWhenSignedIn) {
    signIn();
    ComunicateWithSever(nullptr, I::RegisterSEND_ACCOUNT_INFORMATION_BY_NAME, {"ana"});
    sendUntil(1);
    EXPECT_EQ(decodedOf("RegisterSEND_ACCOUNT_INFORMATION_BY_NAME").names(),
              (Names{"RegInf_user", "VERSION", "Instruction"}));
}

TEST_F(RequestSender, TheGetQueryAndTheFormHaveTheirFixedShape) {
    ComunicateWithSever(nullptr, I::DeleteUPLOAD, {"img9"});
    ComunicateWithSever(nullptr, I::ReportERROR, {"boom"});
    sendUntil(2);
    // Requests are recorded in sending order, so the GET queued first is at index 0 and the form
    // at index 1.
    const auto& get = transport->requests()[0];
    EXPECT_EQ(get.method, platform::HttpMethod::Get);
    EXPECT_EQ(get.body, std::vector<uint8_t>{' '});
    // Each pair ends with "&", the last one included, so the address closes with it.
    EXPECT_THAT(get.url, testing::EndsWith("&"));
    EXPECT_THAT(get.url, testing::HasSubstr("&EncV2=1&"));
    const auto& post = transport->requests()[1];
    const std::string body(post.body.begin(), post.body.end());
    const auto rkey = decodedOf("ReportERROR").rkey;
    // The request key comes first in the form and is escaped, since its characters could otherwise
    // be read as separators.
    EXPECT_THAT(body, testing::StartsWith("RKey=" + KES::ENC_lib::UrlEscape(rkey) + "&EncV2=1&"));
    EXPECT_EQ(post.contentType, "application/x-www-form-urlencoded");
    EXPECT_TRUE(post.headers.empty()) << "no header of the system's own";
}

TEST_F(RequestSender, CacheableAddressesRepeatAndPlainOnesNever) {
    for (int round = 0; round < 2; ++round) {
        lookup(nullptr, I::DownloadMESH, "M1");
        ComunicateWithSever(nullptr, I::DeleteUPLOAD, {"img9"});
        // The total counts from the start of the test: 2 in the first round, 4 in the second.
        sendUntil(2 * (round + 1));
        // The first round's transfers must be over before the next one starts, so that the second
        // round makes requests of its own.
        ASSERT_TRUE(runFramesUntil([&] { return net().descargas_en_curso == 0; }));
        runFrames(6);
    }
    std::vector<std::string> cacheable, plain;
    for (const auto& r : transport->requests())
        (r.url.find("comgetdata") != std::string::npos ? cacheable : plain).push_back(r.url);
    ASSERT_EQ(cacheable.size(), 2u);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(cacheable[0], cacheable[1]);
    EXPECT_NE(plain[0], plain[1]) << "fresh request key";
}

TEST_F(RequestSender, EncryptionOffIsToldToTheServer) {
    net().EncryptionDisabled = true;
    ComunicateWithSever(nullptr, I::DeleteUPLOAD, {"img9"});
    ComunicateWithSever(nullptr, I::ReportERROR, {"boom"});
    sendUntil(2);
    // With encryption off the peer must still decode both shapes, the query and the form, and find
    // the values unchanged.
    for (const char* ins : {"DeleteUPLOAD", "ReportERROR"}) {
        EXPECT_TRUE(decodedOf(ins).encDis) << ins;
        EXPECT_TRUE(decodedOf(ins).ok()) << ins;
    }
    EXPECT_EQ(decodedOf("DeleteUPLOAD").value("id"), "img9");
    EXPECT_EQ(decodedOf("ReportERROR").value("ErrorData"), "boom");
}

TEST_F(RequestSender, AWebPageSendsAPlainGet) {
    platform::SystemInfo::setPlatform(platform::PlatformKind::WebPage);
    ComunicateWithSever(nullptr, I::DeleteUPLOAD, {"img9"});
    sendUntil(1);
    // An empty body, where the other platforms put a single space in the GET.
    EXPECT_TRUE(transport->requests()[0].body.empty());
    EXPECT_EQ(decodedOf("DeleteUPLOAD").value("id"), "img9");
}

TEST_F(RequestSender, AnAttemptWaitsWhileTheLinkIsLostUnlessItIsTheRetry) {
    transport->setHandler(atlas::peer::fakeHandler(router->handler(), 1000)); // no reply changes the link
    ComunicateWithSever(nullptr, I::ReportERROR, {"a"});
    ComunicateWithSever(nullptr, I::DeleteUPLOAD, {"b"});
    // A copy of the queue taken before the attempts start, because they remove their entries from
    // it. Index 0 is ReportERROR and index 1 is DeleteUPLOAD.
    const auto pending = net().DESCARGAS_PENDIENTES_ARRAY.Snapshot();
    net().Connection = ConnectioState::Lost;
    pending[1]->Reconnecting = true;
    // Both attempts are started directly, so the test decides that they begin while the link is
    // lost. One waits in transfer; the other, marked Reconnecting, goes out.
    ASSERT_TRUE(DOWNLOAD_And_DECRYPT_XML(pending[0]));
    ASSERT_TRUE(DOWNLOAD_And_DECRYPT_XML(pending[1]));
    EXPECT_EQ(net().descargas_en_curso, 2) << "both are in transfer at once";
    EXPECT_EQ(net().descargas_pendientes, 0);
    runFrames(3);
    ASSERT_EQ(transport->requests().size(), 1u);
    EXPECT_EQ(decodedOf("DeleteUPLOAD").value("id"), "b");
    net().Connection = ConnectioState::Ready;
    // The waiting attempt looks at the link again each frame, so one frame after Ready is enough.
    runFrames(1);
    EXPECT_EQ(transport->requests().size(), 2u);
}

TEST_F(RequestSender, APackageSendsTheSubRequestsItHoldsAtEachAttempt) {
    // This handler doesn't pass through the router, so the peer never sees the first attempt and
    // the listing read at the end comes from the second.
    transport->setHandler(
        [](const platform::HttpRequestSpec&) { return platform::FakeReply::failure("down"); });
    lookup(nullptr, I::DownloadMESH, "M1");
    sendUntil(1);
    ASSERT_TRUE(runFramesUntil([&] { return !processed.empty(); }));
    const auto package = processed.front()->Data->DP;
    EXPECT_EQ(processed.front()->Data->WWWerror, "down");
    EXPECT_FLOAT_EQ(processed.front()->Data->EstimatedPaqSize, 250);
    // Queued again as the retry does; a new request joins it while it waits.
    ASSERT_EQ(Anadir_DESCARGA_PENDIENTE(package), package);
    lookup(nullptr, I::DownloadMESH, "M2");
    // M2 joined the package that was queued again instead of opening another one.
    EXPECT_EQ(package->SubPaquetes->size(), 2u);
    transport->setHandler(atlas::peer::fakeHandler(router->handler()));
    sendUntil(2);
    const auto listing = atlas::peer::PackageListing::decode(
        decodedOf("MultiPACK_CACHEABLE").value("ListadoGZipped").value_or(""));
    // Both ids must be listed, so the listing was built for this attempt and not kept from the
    // first. Their order is left open, and the hashes are empty because the lookups passed none.
    EXPECT_THAT(listing.entriesOf("DownloadMESH"),
                testing::UnorderedElementsAre(atlas::peer::ListingEntry{"M1", ""},
                                              atlas::peer::ListingEntry{"M2", ""}));
}

TEST_F(RequestSender, MissingParameterValuesGoOutEmpty) {
    platform::LogCapture log;
    ComunicateWithSever(nullptr, I::MoveITEM, {"a"});
    sendUntil(1);
    // The field itself must be there: a value that is absent would not compare equal to an empty
    // string.
    EXPECT_EQ(decodedOf("MoveITEM").value("new_parent_id"), "");
    EXPECT_EQ(log.count(platform::LogLevel::Error, "MoveITEM"), 1);
}

// An empty list differs from a short one: with {"a"} the missing field is sent empty, with {}
// neither id nor new_parent_id appears. LANGUAGE stays, as it isn't a caller's value.
TEST_F(RequestSender, ARequestWithoutParameterValuesSendsNoParameterFields) {
    ComunicateWithSever(nullptr, I::MoveITEM, {});
    sendUntil(1);
    EXPECT_EQ(decodedOf("MoveITEM").names(),
              (Names{"LANGUAGE", "VERSION", "Instruction", "userID", "sID", "passhash"}));
}

TEST_F(RequestSender, WithoutTheKeysNothingIsSentAndTheAttemptFails) {
    // Removed before queueing, so the attempt finds no keys when it builds the request. It must
    // then end as an online error and give back its transfer slot, or the queue would count it as
    // running forever.
    atlas::test::removeTestSecrets();
    ComunicateWithSever(nullptr, I::ReportERROR, {"a"});
    ASSERT_TRUE(runFramesUntil([&] { return !processed.empty(); }));
    EXPECT_TRUE(transport->requests().empty());
    const auto& DeC = *processed.front()->Data;
    EXPECT_TRUE(DeC.error);
    EXPECT_TRUE(DeC.ONLINE_ERROR);
    EXPECT_TRUE(DeC.WWWerror.has_value());
    EXPECT_EQ(net().descargas_en_curso, 0);
}

// The values of a query or form body as sent, still protected.
std::vector<std::string> sentValues(const atlas::peer::PeerRequest& r) {
    std::vector<std::string> values;
    const std::string text = r.method == "GET" ? r.query : r.body;
    std::size_t start = 0;
    while (start < text.size()) {
        // The min turns "not found" into the end of the text, so a last pair without "&" is read
        // too. For "a=1&b=2&" the pairs end at 3 and 7, and start reaches 8, the length, which
        // stops the loop.
        const auto end = std::min(text.find('&', start), text.size());
        const auto eq = text.find('=', start);
        // Skips a piece without "=": the search then finds nothing or finds the sign of a later
        // pair, and both lie at or past end.
        if (eq < end)
            values.push_back(atlas::peer::ProtocolCodec::unescape(text.substr(eq + 1, end - eq - 1)));
        start = end + 1;
    }
    return values;
}

TEST_F(RequestSender, NoSecretReachesTheLog) {
    platform::LogCapture log;
    // Long, unusual values, so that a hit in the log can't be a chance match with ordinary text.
    KES::GV::get().USER.Login("id-77", "sess-Secret2", "ana", "pw-Secret1");
    ComunicateWithSever(nullptr, I::CheckLOGIN2, {"ana", KES::ENC_lib::Md5Sum("pw-Secret1"), "sess-Secret2"});
    ComunicateWithSever(nullptr, I::SaveHISTOLOGY, {"<h/>"}, "H1");
    ComunicateWithSever(nullptr, I::DeleteUPLOAD, {"img9"});
    lookup(nullptr, I::DownloadMESH, "M1");
    sendUntil(4);
    // A few more frames, so that lines logged after sending are searched as well.
    runFrames(3);
    const auto& keys = atlas::test::testSecrets();
    std::vector<std::string> secrets{"pw-Secret1",     "sess-Secret2",  KES::ENC_lib::Md5Sum("pw-Secret1"),
                                     keys.fieldKey,    keys.defaultKey, keys.defaultIV,
                                     keys.cacheableKey};
    // The keys made per request are known only after the exchange, so they are collected here
    // along with the full query and the protected values. Values under eight characters are left
    // out because they could turn up in a log line by chance.
    for (const auto& e : router->exchanges()) {
        secrets.push_back(e.decoded.rkey);
        secrets.push_back(e.request.query);
        for (const auto& v : sentValues(e.request))
            if (v.size() >= 8) secrets.push_back(v);
    }
    // Guards against an empty pass: with nothing logged, the search below would succeed without
    // checking anything.
    ASSERT_GT(log.lines().size(), 3u);
    // Empty entries, such as the query of a POST, are skipped because an empty string is found at
    // position 0 of any line.
    for (const auto& line : log.lines())
        for (const auto& secret : secrets)
            if (!secret.empty()) {
                EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
            }
}

} // namespace
