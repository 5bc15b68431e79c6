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

} // namespace platform
