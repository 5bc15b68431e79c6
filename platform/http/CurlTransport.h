#pragma once
// The real transport: libcurl's multi interface, moved on by poll() once per frame and never
// blocking (no waiting on sockets). Certificates are checked the standard way; the run setting
// kExtraCaSetting may name one more CA file to trust (how tests trust their loopback server).
#include "platform/http/CurlRequest.h"
#include "platform/http/HttpTransport.h"

#include <memory>
#include <vector>

namespace platform {

class CurlTransport final : public HttpTransport {
  public:
    static constexpr const char* kExtraCaSetting = "extra_ca_file";

    // Never fails: without a multi handle every request reads as done with an error.
    CurlTransport();
    // The same with `standardCaFile` standing for the standard authorities (for tests).
    explicit CurlTransport(std::string standardCaFile);
    // Transfers still running end with an error.
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    // Never fails: a request that cannot start reads as done with an error.
    std::shared_ptr<HttpRequest> start(const HttpRequestSpec& outgoing) override;
    // Moves every transfer on without blocking; drops aborted ones and those nobody holds.
    void poll() override;
    // Transfers not yet finished (for tests).
    std::size_t activeCount() const { return active_.size(); }

  private:
    void dropStopped();
    void collectFinished();

    CURLM* multi_ = nullptr;
    std::string standardCaFile_;
    std::vector<std::shared_ptr<CurlRequest>> active_;
};

} // namespace platform
