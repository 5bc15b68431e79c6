#include "platform/http/Http.h"

#include "platform/http/CurlTransport.h"

namespace platform {
namespace {

std::shared_ptr<HttpTransport>& installed() {
    static std::shared_ptr<HttpTransport> transport;
    return transport;
}

// Made on first use, so that runs without network traffic never start libcurl.
HttpTransport& real() {
    static CurlTransport transport;
    return transport;
}

} // namespace

std::shared_ptr<HttpRequest> Http::send(const HttpRequestSpec& outgoing) {
    return transport().start(outgoing);
}

void Http::poll() {
    transport().poll();
}

HttpTransport& Http::transport() {
    return installed() ? *installed() : real();
}

void Http::setTransport(std::shared_ptr<HttpTransport> transport) {
    installed() = std::move(transport);
}

} // namespace platform
