#pragma once
// The transport of unit tests: it records every request it is given and answers each with the
// reply its handler scripts for it, after the scripted number of polls. Nothing leaves the process.
#include "platform/http/FakeRequest.h"
#include "platform/http/HttpTransport.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

using FakeHandler = std::function<FakeReply(const HttpRequestSpec&)>;

class FakeTransport final : public HttpTransport {
  public:
    // The error text of a request that arrives while no handler is set.
    static constexpr const char* kUnscriptedError = "No scripted reply";

    // Without a handler every request fails with kUnscriptedError after one poll.
    explicit FakeTransport(FakeHandler handler = {});

    // Replaces the handler for requests started from now on.
    void setHandler(FakeHandler handler);
    // Records the request and asks the handler for its reply. Never fails.
    std::shared_ptr<HttpRequest> start(const HttpRequestSpec& outgoing) override;
    // Advances every unfinished transfer by one poll (also those nobody holds any more).
    void poll() override;

    // Every request started so far, oldest first.
    const std::vector<HttpRequestSpec>& requests() const { return requests_; }
    // Every transfer started so far, oldest first (finished ones included).
    const std::vector<std::shared_ptr<FakeRequest>>& transfers() const { return transfers_; }
    // Transfers started and not yet done.
    std::size_t inFlight() const;
    int pollCount() const { return polls_; }
    // Forgets the recorded requests and transfers (running ones keep running).
    void clearRecords();

  private:
    FakeHandler handler_;
    std::vector<HttpRequestSpec> requests_;
    std::vector<std::shared_ptr<FakeRequest>> transfers_;
    std::vector<std::shared_ptr<FakeRequest>> running_;
    int polls_ = 0;
};

} // namespace platform
