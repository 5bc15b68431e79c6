#pragma once
// Starts transfers and moves them on; Http::poll() calls poll() once per frame.
#include "platform/http/HttpRequest.h"

#include <memory>

namespace platform {

class HttpTransport {
  public:
    virtual ~HttpTransport() = default;
    // Never fails: a request that cannot start reads as done with an error.
    virtual std::shared_ptr<HttpRequest> start(const HttpRequestSpec& request) = 0;
    virtual void poll() = 0;
};

// The transport of the run: the real one unless a test installs another.
class Http {
  public:
    static std::shared_ptr<HttpRequest> send(const HttpRequestSpec& request);
    static void poll();
    static HttpTransport& transport();
    // nullptr restores the real transport.
    static void setTransport(std::shared_ptr<HttpTransport> transport);
};

} // namespace platform
