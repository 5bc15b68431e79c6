#pragma once
// Sending requests: through the real transport unless a test installs another.
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpTransport.h"

#include <memory>

namespace platform {

// The transport of the run.
class Http {
  public:
    static std::shared_ptr<HttpRequest> send(const HttpRequestSpec& request);
    static void poll();
    static HttpTransport& transport();
    // nullptr restores the real transport.
    static void setTransport(std::shared_ptr<HttpTransport> transport);
};

} // namespace platform
