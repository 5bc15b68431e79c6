// The fake transport: records what it is given and plays scripted replies after N polls.
#include "platform/http/FakeTransport.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using namespace platform;

HttpRequestSpec getOf(std::string url) {
    HttpRequestSpec outgoing;
    outgoing.url = std::move(url);
    return outgoing;
}

std::string text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(FakeTransport, FinishesAfterTheScriptedNumberOfPolls) {
    struct Case {
        int frames;
        int pollsBeforeDone;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}}) {
        FakeTransport transport(
            [&](const HttpRequestSpec&) { return FakeReply::text(200, "<KEDATA>", c.frames); });
        auto request = transport.start(getOf("https://a.test/ss/comgetdata.php?x=1&"));
        for (int i = 0; i < c.pollsBeforeDone; ++i) {
            EXPECT_FALSE(request->done()) << "frames " << c.frames << " poll " << i;
            EXPECT_TRUE(request->body().empty());
            transport.poll();
        }
        ASSERT_TRUE(request->done()) << "frames " << c.frames;
        EXPECT_EQ(request->status(), 200);
        EXPECT_EQ(text(request->body()), "<KEDATA>");
        EXPECT_EQ(request->error(), "");
        EXPECT_FLOAT_EQ(request->progress(), 1.0f);
        EXPECT_EQ(request->bytesReceived(), 8);
    }
}

TEST(FakeTransport, ProgressGrowsByEqualStepsWhileRunning) {
    FakeTransport transport(
        [](const HttpRequestSpec&) { return FakeReply::text(200, std::string(100, 'x'), 4); });
    auto request = transport.start(getOf("https://a.test/"));
    EXPECT_FLOAT_EQ(request->progress(), 0.0f);
    transport.poll();
    EXPECT_FLOAT_EQ(request->progress(), 0.25f);
    EXPECT_EQ(request->bytesReceived(), 25);
    transport.poll();
    transport.poll();
    EXPECT_FLOAT_EQ(request->progress(), 0.75f);
    transport.poll();
    EXPECT_TRUE(request->done());
}

TEST(FakeTransport, RecordsEveryRequestInOrderAndHandsItToTheHandler) {
    std::vector<std::string> seen;
    FakeTransport transport([&](const HttpRequestSpec& outgoing) {
        seen.push_back(outgoing.url);
        return FakeReply::text(outgoing.method == HttpMethod::Post ? 201 : 200, "");
    });
    HttpRequestSpec post = getOf("https://a.test/ss/comlogin.php");
    post.method = HttpMethod::Post;
    post.body = {'a', '=', '1'};
    post.contentType = "application/x-www-form-urlencoded";
    post.headers = {{"X-One", "1"}};
    auto first = transport.start(getOf("https://a.test/1"));
    auto second = transport.start(post);
    transport.poll();

    ASSERT_EQ(transport.requests().size(), 2u);
    EXPECT_EQ(transport.requests()[0].url, "https://a.test/1");
    EXPECT_EQ(transport.requests()[1].body, post.body);
    EXPECT_EQ(transport.requests()[1].headers, post.headers);
    EXPECT_EQ(transport.requests()[1].contentType, post.contentType);
    EXPECT_EQ(seen, (std::vector<std::string>{"https://a.test/1", "https://a.test/ss/comlogin.php"}));
    EXPECT_EQ(first->status(), 200);
    EXPECT_EQ(second->status(), 201);
    EXPECT_EQ(transport.pollCount(), 1);
}

TEST(FakeTransport, ErrorsStatusesAndUnscriptedRequests) {
    FakeTransport transport([](const HttpRequestSpec& outgoing) {
        if (outgoing.url.find("fail") != std::string::npos)
            return FakeReply::failure("Couldn't connect to server");
        return FakeReply::text(404, "");
    });
    auto failed = transport.start(getOf("https://a.test/fail"));
    auto missing = transport.start(getOf("https://a.test/missing"));
    transport.poll();
    EXPECT_EQ(failed->error(), "Couldn't connect to server");
    EXPECT_EQ(failed->status(), 0);
    EXPECT_FLOAT_EQ(failed->progress(), 0.0f);
    // An HTTP error status is a finished transfer, not a failed one.
    EXPECT_EQ(missing->error(), "");
    EXPECT_EQ(missing->status(), 404);

    FakeTransport unscripted;
    auto request = unscripted.start(getOf("https://a.test/"));
    unscripted.poll();
    EXPECT_TRUE(request->done());
    EXPECT_EQ(request->error(), FakeTransport::kUnscriptedError);
}

TEST(FakeTransport, AbortEndsTheTransferWithAnError) {
    FakeTransport transport([](const HttpRequestSpec&) { return FakeReply::text(200, "late", 5); });
    auto request = transport.start(getOf("https://a.test/"));
    transport.poll();
    EXPECT_EQ(transport.inFlight(), 1u);
    request->abort();
    EXPECT_TRUE(request->done());
    EXPECT_EQ(request->error(), kHttpAbortedError);
    EXPECT_EQ(transport.inFlight(), 0u);
    for (int i = 0; i < 6; ++i)
        transport.poll();
    EXPECT_TRUE(request->body().empty());
    EXPECT_EQ(request->status(), 0);
    EXPECT_TRUE(transport.transfers().front()->aborted());
}

} // namespace
