#pragma once
// One transfer of the fake transport: it plays its scripted reply, finishing after the scripted
// number of polls. Before that its body is empty and progress grows by equal steps.
#include "platform/http/FakeReply.h"
#include "platform/http/HttpRequest.h"

namespace platform {

class FakeRequest final : public HttpRequest {
  public:
    FakeRequest(HttpRequestSpec outgoing, FakeReply reply);

    bool done() const override { return done_; }
    float progress() const override;
    int64_t bytesReceived() const override;
    const std::string& error() const override { return error_; }
    int status() const override { return status_; }
    const std::vector<uint8_t>& body() const override { return body_; }
    void abort() override;

    // One poll of the transport; the last scripted one finishes the transfer. Never fails.
    void advance();
    const HttpRequestSpec& sent() const { return sent_; }
    int polls() const { return polls_; }
    bool aborted() const { return aborted_; }

  private:
    void finish();

    HttpRequestSpec sent_;
    FakeReply reply_;
    int polls_ = 0;
    bool done_ = false;
    bool aborted_ = false;
    int status_ = 0;
    std::string error_;
    std::vector<uint8_t> body_;
};

} // namespace platform
