// The real transport against the loopback HTTPS peer: GET with a one-byte body and form POST
// arrive, replies come back through per-frame polling, an untrusted certificate is refused, an
// HTTP error status is no transport error, and fields protected by the system decode on the server.
#include "core/EncFieldProtection.h"
#include "core/EncUrlEscape.h"
#include "peer/LoopbackServer.h"
#include "peer/PeerRouter.h"
#include "peer/ReplyBuilder.h"
#include "peer/TestCa.h"
#include "platform/base/LogCapture.h"
#include "platform/base/RunConfig.h"
#include "platform/http/CurlTransport.h"
#include "support/system/FreshGlobals.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {
using namespace atlas::peer;
using platform::CurlTransport;
using platform::HttpMethod;
using platform::HttpRequest;
using platform::HttpRequestSpec;
namespace ENC = KES::ENC_lib;

// Polls once per "frame" until done: at most 2000 polls and 10 seconds.
bool pollUntilDone(CurlTransport& transport, const HttpRequest& request) {
    // The two bounds meet: 2000 polls with 5 ms sleeps take about 10 seconds, and the clock ends
    // the loop when sleeps run long. A stuck transfer so fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = 0; i < 2000 && !request.done() && std::chrono::steady_clock::now() < deadline; ++i) {
        transport.poll();
        // Asking again after the poll spares the sleep once the transfer has finished.
        if (!request.done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked afresh, so a transfer that finishes on the last allowed poll still counts as done.
    return request.done();
}

std::string text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> bytesOf(std::string_view s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

class LoopbackHttps : public atlas::test::FreshGlobals {
  protected:
    // A fatal failure here makes gtest skip the test body, so the tests can rely on a working
    // authority that is already trusted.
    void SetUp() override {
        FreshGlobals::SetUp();
        atlas::test::installTestSecrets();
        ASSERT_TRUE(ca_.ok());
        trust(ca_.caFile());
    }
    // An empty optional configures no extra authority. The refusal test calls this between
    // requests on one transport and expects the next request to follow the new setting.
    static void trust(std::optional<std::string> caFile) {
        platform::RunConfig::set(CurlTransport::kExtraCaSetting, std::move(caFile));
    }
    HttpRequestSpec requestTo(const LoopbackServer& server, std::string target,
                              HttpMethod method = HttpMethod::Get) {
        HttpRequestSpec s;
        s.url = server.baseUrl() + target;
        s.method = method;
        return s;
    }

    TestCa ca_;
    // Built before SetUp() calls trust(), so the tests depend on the transport reading the extra
    // authority later than its construction.
    CurlTransport transport_;
};

// Names the method and path in the reply, so the body shows which request was answered: a GET of
// /ss/comgetdata.php gives "<KEDATA>GET /ss/comgetdata.php</KEDATA>". The query is left out and is
// checked on the server's record instead.
PeerReply echo(const PeerRequest& request) {
    return PeerReply::of("<KEDATA>" + request.method + " " + request.path + "</KEDATA>");
}

TEST_F(LoopbackHttps, GetWithAOneByteBodyAndFormPostReachTheServer) {
    LoopbackServer server(ca_, echo);
    ASSERT_TRUE(server.ok());
    // Lowercase escapes, a bare "tok" and a trailing "&" must all arrive unchanged. Rewriting %2b
    // as %2B or dropping the last "&" would fail the query comparison below.
    HttpRequestSpec get = requestTo(server, "/ss/comgetdata.php?a1b2c3d4=QUJD%2b%2f%3d&RKey=k&EncV2=1&tok&");
    // The server's record is expected to show an empty body for this GET, so the Content-Length of
    // 1 is what proves that the space was announced.
    get.body = {' '};
    HttpRequestSpec post = requestTo(server, "/ss/comlogin.php", HttpMethod::Post);
    // Counts 31 bytes, the length expected below: 9 for the first pair, 7 for the second, 13 for
    // the third and 2 separators. Change the text and the number together.
    post.body = bytesOf("RKey=k%2b&EncV2=1&a1b2c3d4=QUJD");
    post.contentType = "application/x-www-form-urlencoded";
    post.headers = {{"X-Peer-Test", "yes"}};
    struct Case {
        HttpRequestSpec outgoing;
        const char* method;
        const char* path;
        const char* query;
        const char* body;
        const char* contentLength;
    };
    const Case cases[] = {
        {get, "GET", "/ss/comgetdata.php", "a1b2c3d4=QUJD%2b%2f%3d&RKey=k&EncV2=1&tok&", "", "1"},
        {post, "POST", "/ss/comlogin.php", "", "RKey=k%2b&EncV2=1&a1b2c3d4=QUJD", "31"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        auto request = transport_.start(c.outgoing);
        ASSERT_TRUE(pollUntilDone(transport_, *request)) << c.method;
        EXPECT_EQ(request->error(), "") << c.method;
        EXPECT_EQ(request->status(), 200);
        EXPECT_EQ(text(request->body()), std::string("<KEDATA>") + c.method + " " + c.path + "</KEDATA>");
        EXPECT_FLOAT_EQ(request->progress(), 1.0f);
        EXPECT_EQ(request->bytesReceived(), static_cast<int64_t>(request->body().size()));

        const auto seen = server.requests();
        // The server's list grows over the whole test, and each request is awaited before the next
        // starts, so request i sits at index i. The fatal check also guards the indexing that
        // follows.
        ASSERT_EQ(seen.size(), i + 1);
        EXPECT_EQ(seen[i].method, c.method);
        EXPECT_EQ(seen[i].path, c.path);
        EXPECT_EQ(seen[i].query, c.query);
        EXPECT_EQ(seen[i].body, c.body);
        EXPECT_EQ(seen[i].header("Content-Length"), c.contentLength);
        // With an Expect header a client may hold the body back until an interim answer comes, so
        // none may be sent.
        EXPECT_EQ(seen[i].header("Expect"), "");
        EXPECT_EQ(server.requestCount(c.path), 1);
    }
    EXPECT_EQ(server.requests()[1].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(server.requests()[1].header("X-Peer-Test"), "yes");
}

TEST_F(LoopbackHttps, AServerWhoseCertificateIsNotTrustedIsRefused) {
    LoopbackServer server(ca_, echo);
    ASSERT_TRUE(server.ok());
    // A valid authority that did not sign the server's certificate. The loop tries no extra
    // authority first and then this one, so having some authority configured is shown not to be
    // enough.
    TestCa otherCa;
    ASSERT_TRUE(otherCa.ok());
    for (const std::optional<std::string>& trusted :
         {std::optional<std::string>(), std::optional(otherCa.caFile())}) {
        trust(trusted);
        // Created anew in each pass, so the single warning expected below belongs to this attempt
        // alone.
        platform::LogCapture log;
        auto request = transport_.start(requestTo(server, "/ss/comgetdata.php?x=1&"));
        ASSERT_TRUE(pollUntilDone(transport_, *request));
        // This is libcurl's own text for a failed peer verification, compared in full, so
        // different wording in the library would fail here.
        EXPECT_EQ(request->error(), "SSL peer certificate or SSH remote key was not OK")
            << trusted.value_or("none");
        // The TLS handshake fails before any HTTP is exchanged, which leaves no status and no body
        // to report.
        EXPECT_EQ(request->status(), 0);
        EXPECT_TRUE(request->body().empty());
        EXPECT_EQ(log.count(platform::LogLevel::Warning, server.baseUrl() + " failed"), 1);
    }
    EXPECT_EQ(server.requestCount(), 0);
    // Trusting the right authority again works on the same transport.
    trust(ca_.caFile());
    auto request = transport_.start(requestTo(server, "/ss/comgetdata.php?x=1&"));
    ASSERT_TRUE(pollUntilDone(transport_, *request));
    EXPECT_EQ(request->error(), "");
}

TEST_F(LoopbackHttps, TheStandardAuthoritiesStayTrustedBesideTheExtraOne) {
    // The server's CA stands for the standard authorities; another CA is the extra one.
    LoopbackServer server(ca_, echo);
    ASSERT_TRUE(server.ok());
    TestCa extraCa;
    ASSERT_TRUE(extraCa.ok());
    trust(extraCa.caFile());
    // Needs its own transport because the authority file is a constructor argument. The setting
    // now names only the extra authority, so the connection succeeds only if that one is added to
    // the constructor's file and does not replace it.
    CurlTransport transport(ca_.caFile());
    auto request = transport.start(requestTo(server, "/ss/comgetdata.php?x=1&"));
    ASSERT_TRUE(pollUntilDone(transport, *request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->status(), 200);
}

TEST_F(LoopbackHttps, HttpErrorStatusesArriveWithoutATransportError) {
    LoopbackServer server(ca_, [](const PeerRequest&) { return PeerReply::of("gone", 404); });
    ASSERT_TRUE(server.ok());
    struct Case {
        const char* target;
        const char* body;
    };
    // The handler would answer "gone" to anything, so the empty body expected for the second
    // target shows that this 404 does not come from the handler. The request is still counted, as
    // the last check shows.
    for (const Case c : {Case{"/ss/comsecure.php", "gone"}, Case{"/ss/not-a-script.php", ""}}) {
        auto request = transport_.start(requestTo(server, c.target));
        ASSERT_TRUE(pollUntilDone(transport_, *request)) << c.target;
        EXPECT_EQ(request->error(), "") << c.target;
        EXPECT_EQ(request->status(), 404) << c.target;
        EXPECT_EQ(text(request->body()), c.body) << c.target;
    }
    EXPECT_EQ(server.requestCount("/ss/not-a-script.php"), 1);
}

TEST_F(LoopbackHttps, TheServerDecodesFieldsThatTheSystemProtected) {
    PeerRouter router(PeerKeys::fromRunConfig());
    // Replies with the number of VERSION values, so a repeated field that got merged on the way
    // would show as 1 instead of 2.
    router.on("DownloadWELCOME_MSG", [](const DecodedRequest& request, const PeerRequest&) {
        return PeerReply::of(ReplyBuilder::serviceReply(
            "WELCOME_MSG", {{"VERSIONS", std::to_string(request.values("VERSION").size())}}));
    });
    router.on("CheckLOGIN2", [](const DecodedRequest& request, const PeerRequest&) {
        return PeerReply::of(ReplyBuilder::statusReply(
            request.value("Temp_user") == "ana" ? "LoginSUCCESSFUL" : "LoginFAILED", std::string("7,s1")));
    });
    // Declared after the router whose handler it uses, so it is destroyed first.
    LoopbackServer server(ca_, router.handler());
    ASSERT_TRUE(server.ok());

    const std::string rkey = ENC::Generate_Rkey();
    std::string fields;
    // Protects name and value first and escapes the results for the URL afterwards. Each pair ends
    // in "&", so whatever follows can be appended without a separator.
    auto add = [&](const char* name, const std::string& value) {
        const auto field = ENC::ProtectField(name, value, rkey, false);
        fields += ENC::UrlEscape(field.name) + "=" + ENC::UrlEscape(field.value) + "&";
    };
    add("GetTOS", "1");
    add("LANGUAGE", "Spanish");
    add("VERSION", "3.1");
    add("VERSION", "3.1");
    add("Instruction", "DownloadWELCOME_MSG");
    // Here the fields come before RKey, while the login below puts them after it; the server must
    // decode both orders. Only this request carries "tok", which the hasCacheToken checks at the
    // end tell apart.
    HttpRequestSpec welcome =
        requestTo(server, "/ss/comwelcome.php?" + fields + "RKey=" + ENC::UrlEscape(rkey) + "&EncV2=1&tok&");
    welcome.body = {' '};

    // add() appends to this shared string, so it must be emptied before the login fields. The
    // welcome URL already holds its own copy.
    fields.clear();
    add("Temp_user", "ana");
    add("Temp_pass", "digest");
    add("Instruction", "CheckLOGIN2");
    add("passhash", "");
    HttpRequestSpec login = requestTo(server, "/ss/comlogin.php", HttpMethod::Post);
    login.body = bytesOf("RKey=" + ENC::UrlEscape(rkey) + "&EncV2=1&" + fields);
    login.contentType = "application/x-www-form-urlencoded";

    struct Case {
        HttpRequestSpec outgoing;
        const char* instruction;
        const char* replyPart;
    };
    for (const Case& c : {Case{welcome, "DownloadWELCOME_MSG", "<VERSIONS>2</VERSIONS>"},
                          Case{login, "CheckLOGIN2", "<RESPUESTA>LoginSUCCESSFUL</RESPUESTA>"}}) {
        auto request = transport_.start(c.outgoing);
        ASSERT_TRUE(pollUntilDone(transport_, *request)) << c.instruction;
        EXPECT_EQ(request->error(), "");
        const std::string body = text(request->body());
        EXPECT_EQ(body.find("<Tipo>"), 11u) << body;
        EXPECT_NE(body.find(c.replyPart), std::string::npos) << body;
        const auto decoded = router.decodedOf(c.instruction);
        ASSERT_EQ(decoded.size(), 1u) << c.instruction;
        // The streamed text is evaluated only when the check fails, so front() is not called on
        // the empty problem list of a good request.
        EXPECT_TRUE(decoded[0].ok()) << decoded[0].problems.front();
        EXPECT_EQ(decoded[0].rkey, rkey);
    }
    // Names are expected in the order sent with both VERSION entries kept, and without RKey, EncV2
    // or tok, which are not protected fields.
    const auto welcomeFields = router.decodedOf("DownloadWELCOME_MSG")[0];
    EXPECT_EQ(welcomeFields.names(),
              (std::vector<std::string>{"GetTOS", "LANGUAGE", "VERSION", "VERSION", "Instruction"}));
    EXPECT_TRUE(welcomeFields.hasCacheToken);
    EXPECT_EQ(router.decodedOf("CheckLOGIN2")[0].value("passhash"), "");
    EXPECT_FALSE(router.decodedOf("CheckLOGIN2")[0].hasCacheToken);
}

TEST_F(LoopbackHttps, TheSpeedTestAnswersFromItsOwnHandler) {
    PeerRouter router(PeerKeys::fromRunConfig());
    // No handler was registered with on(), so the reply must come from the router's built-in speed
    // test answer. The body goes out as plain text, without field protection.
    LoopbackServer server(ca_, router.handler());
    ASSERT_TRUE(server.ok());
    HttpRequestSpec test = requestTo(server, PeerRouter::kSpeedTestPath, HttpMethod::Post);
    test.body = bytesOf("SPEEDTEST=0.25");
    test.contentType = "application/x-www-form-urlencoded";
    auto request = transport_.start(test);
    ASSERT_TRUE(pollUntilDone(transport_, *request));
    EXPECT_NE(text(request->body()).find("<KEDATA>"), std::string::npos);
    ASSERT_EQ(router.exchanges().size(), 1u);
    EXPECT_EQ(router.exchanges()[0].request.body, "SPEEDTEST=0.25");
}

TEST_F(LoopbackHttps, AbortStopsATransferInFlight) {
    LoopbackServer server(ca_, [](const PeerRequest&) {
        PeerReply reply = PeerReply::of("<KEDATA>late</KEDATA>");
        // Holds the answer back for half a second. The loop below notices the request within about
        // one 5 ms pause, which leaves ample time to abort before the reply.
        reply.delay = std::chrono::milliseconds(500);
        return reply;
    });
    ASSERT_TRUE(server.ok());
    auto request = transport_.start(requestTo(server, "/ss/comgetdata.php?x=1&"));
    // Bounded: wait until the server has the request, then abort it before the answer comes.
    for (int i = 0; i < 400 && server.requestCount() == 0; ++i) {
        // The transfer advances only through polling, so without this call the request might not
        // reach the server. The loop gives up after about 2 seconds (400 pauses of 5 ms).
        transport_.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(server.requestCount(), 1);
    request->abort();
    // One poll after the abort must be enough for the transport to drop the transfer, as the
    // active count of 0 confirms.
    transport_.poll();
    EXPECT_TRUE(request->done());
    EXPECT_EQ(request->error(), platform::kHttpAbortedError);
    EXPECT_EQ(transport_.activeCount(), 0u);
}

} // namespace
