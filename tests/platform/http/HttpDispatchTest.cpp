// Http::send and Http::poll go to the installed transport, the real one by default.
#include "platform/http/CurlTransport.h"
#include "platform/http/FakeTransport.h"
#include "platform/http/Http.h"
#include "platform/http/HttpTransport.h"

#include <gtest/gtest.h>

namespace {
using namespace platform;

class HttpDispatch : public ::testing::Test {
  protected:
    void TearDown() override { Http::setTransport(nullptr); }
};

TEST_F(HttpDispatch, SendAndPollReachTheInstalledTransport) {
    auto fake =
        std::make_shared<FakeTransport>([](const HttpRequestSpec&) { return FakeReply::text(200, "ok", 2); });
    Http::setTransport(fake);
    EXPECT_EQ(&Http::transport(), fake.get());

    HttpRequestSpec outgoing;
    outgoing.url = "https://a.test/ss/comwelcome.php?a=b&";
    auto request = Http::send(outgoing);
    Http::poll();
    EXPECT_FALSE(request->done());
    Http::poll();
    EXPECT_TRUE(request->done());
    ASSERT_EQ(fake->requests().size(), 1u);
    EXPECT_EQ(fake->requests()[0].url, outgoing.url);
    EXPECT_EQ(fake->pollCount(), 2);
}

TEST_F(HttpDispatch, TheRealTransportIsTheDefaultAndComesBack) {
    EXPECT_NE(dynamic_cast<CurlTransport*>(&Http::transport()), nullptr);
    Http::setTransport(std::make_shared<FakeTransport>());
    EXPECT_EQ(dynamic_cast<CurlTransport*>(&Http::transport()), nullptr);
    Http::setTransport(nullptr);
    EXPECT_NE(dynamic_cast<CurlTransport*>(&Http::transport()), nullptr);
}

} // namespace
