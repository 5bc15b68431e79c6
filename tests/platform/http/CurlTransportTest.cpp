// The real transport without a server: failures that come back as error texts, abort, release.
// Transfers that reach a server are tested against the loopback HTTPS peer (tests/net).
#include "platform/http/CurlTransport.h"
#include "platform/base/LogCapture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {
using namespace platform;

// A loopback port that nothing listens on: bound once by us, then closed.
int closedLoopbackPort() {
    // The zeroed address leaves the port at 0, which lets the system pick a free one, and
    // getsockname() reads back which. The socket never listens, so connections to the port are
    // refused. If binding or reading fails the result is 0, which is no usable port.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Polls until the request is done: at most 2000 polls and 10 seconds.
bool pollUntilDone(CurlTransport& transport, const HttpRequest& request) {
    // Transfers move on only inside poll(), so waiting without it would never finish. The sleep of
    // 5 ms keeps the loop from spinning and is skipped once the request is done. The steady clock
    // keeps the deadline right if the system time changes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = 0; i < 2000 && !request.done() && std::chrono::steady_clock::now() < deadline; ++i) {
        transport.poll();
        if (!request.done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return request.done();
}

HttpRequestSpec outgoingTo(std::string url, HttpMethod method = HttpMethod::Get) {
    HttpRequestSpec outgoing;
    outgoing.url = std::move(url);
    outgoing.method = method;
    return outgoing;
}

// A failed transfer still becomes done, with an error text, status 0 and an empty body, so callers
// can tell it from an HTTP error answer. The texts are libcurl's own and are compared whole, so
// they depend on its wording.
TEST(CurlTransport, TransfersThatCannotCompleteEndWithCurlsMessage) {
    const int port = closedLoopbackPort();
    ASSERT_NE(port, 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    struct Case {
        HttpRequestSpec outgoing;
        const char* error;
    };
    // A POST and a GET that both carry a body, so that sending a body with either method ends in
    // the same connection error.
    HttpRequestSpec postWithBody = outgoingTo(base + "/ss/comlogin.php", HttpMethod::Post);
    postWithBody.body = {'a', '=', '1'};
    HttpRequestSpec getWithBody = outgoingTo(base + "/ss/comgetdata.php?a=1&");
    getWithBody.body = {' '};
    const Case cases[] = {
        {getWithBody, "Couldn't connect to server"},
        {postWithBody, "Couldn't connect to server"},
        {outgoingTo("ftp://127.0.0.1:" + std::to_string(port) + "/x"), "Unsupported protocol"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        // A new transport for each case, so the count of 0 below speaks about this one request.
        CurlTransport transport;
        auto request = transport.start(c.outgoing);
        ASSERT_TRUE(pollUntilDone(transport, *request)) << c.outgoing.url;
        EXPECT_EQ(request->error(), c.error) << c.outgoing.url;
        EXPECT_EQ(request->status(), 0);
        EXPECT_TRUE(request->body().empty());
        EXPECT_EQ(transport.activeCount(), 0u);
    }
}

TEST(CurlTransport, TheFailureLogLineNamesTheOriginButNeverTheQuery) {
    const int port = closedLoopbackPort();
    ASSERT_NE(port, 0);
    LogCapture log;
    CurlTransport transport;
    // The address holds a user name, a password and query values, so the log has something to
    // leave out.
    auto request = transport.start(outgoingTo("http://user:pw@127.0.0.1:" + std::to_string(port) +
                                              "/ss/comgetdata.php?1a2b3c4d=SECRETVALUE&RKey=KEYKEY&"));
    ASSERT_TRUE(pollUntilDone(transport, *request));
    // Matches only if the user name and password before the host were removed. It is an ASSERT
    // because the searches below would pass on an empty log without showing anything.
    ASSERT_EQ(log.count(LogLevel::Warning, "http://127.0.0.1:" + std::to_string(port)), 1);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("SECRETVALUE"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("KEYKEY"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("pw"), std::string::npos) << line.text;
    }
}

TEST(CurlTransport, AbortAndReleaseStopTheTransfer) {
    const int port = closedLoopbackPort();
    LogCapture log;
    CurlTransport transport;
    auto aborted = transport.start(outgoingTo("http://127.0.0.1:" + std::to_string(port) + "/a"));
    auto released = transport.start(outgoingTo("http://127.0.0.1:" + std::to_string(port) + "/b"));
    // No poll has run yet, so both transfers still count as active although the port will refuse
    // them.
    EXPECT_EQ(transport.activeCount(), 2u);
    // Two ways to stop: abort() ends the request at once, before any poll, while dropping the last
    // reference leaves the caller nothing to ask. After the next poll neither counts as active.
    aborted->abort();
    released.reset();
    EXPECT_TRUE(aborted->done());
    EXPECT_EQ(aborted->error(), kHttpAbortedError);
    transport.poll();
    EXPECT_EQ(transport.activeCount(), 0u);
    // The poll must not replace the abort error with a connection failure that arrives later.
    EXPECT_EQ(aborted->error(), kHttpAbortedError);
}

TEST(CurlTransport, ClosingTheTransportEndsRunningTransfers) {
    // Declared outside the block so that the request outlives its transport.
    std::shared_ptr<HttpRequest> request;
    {
        // Declared before the transport, so it is destroyed after it and still captures what is
        // logged on closing.
        LogCapture log;
        CurlTransport transport;
        request =
            transport.start(outgoingTo("http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/"));
    }
    // No poll ran, so it is the transport's destruction that finishes the request. Someone waiting
    // on done() is not left hanging.
    EXPECT_TRUE(request->done());
    EXPECT_EQ(request->error(), "HTTP transport closed");
}

} // namespace
