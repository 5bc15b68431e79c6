#pragma once
// One libcurl transfer: its easy handle, what it sends, and what came back. CurlTransport drives
// it; callers only see the HttpRequest side.
#include "platform/http/HttpRequest.h"

#include <curl/curl.h>

#include <string>
#include <vector>

namespace platform {

class CurlRequest final : public HttpRequest {
  public:
    // Larger replies are refused, so that a server cannot exhaust memory.
    static constexpr std::size_t kMaxReplyBytes = std::size_t(256) << 20;

    // Prepares the transfer. `extraCaFile` (may be empty) is trusted beside the standard
    // authorities found in `standardCaFile`. On failure the request reads as done with an error.
    CurlRequest(const HttpRequestSpec& outgoing, std::string extraCaFile, std::string standardCaFile);
    ~CurlRequest() override;
    CurlRequest(const CurlRequest&) = delete;
    CurlRequest& operator=(const CurlRequest&) = delete;

    bool done() const override { return done_; }
    float progress() const override;
    int64_t bytesReceived() const override { return static_cast<int64_t>(body_.size()); }
    const std::string& error() const override { return error_; }
    int status() const override { return status_; }
    const std::vector<uint8_t>& body() const override { return body_; }
    void abort() override;

    // The easy handle while the transfer may run; nullptr once it cannot.
    CURL* handle() const { return easy_; }
    // Records curl's outcome (CURLE_OK for any HTTP status). Never fails.
    void finish(CURLcode code);
    // Ends the transfer with `error` unless it has already ended. Never fails.
    void fail(const std::string& error);

  private:
    bool configure(const HttpRequestSpec& outgoing);
    void configureBody(const HttpRequestSpec& outgoing);
    void configureTrust();
    static size_t onWrite(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t);
    static CURLcode onSslContext(CURL* easy, void* sslContext, void* self);

    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::vector<uint8_t> sendBody_;
    std::string url_;
    std::string method_;
    std::string extraCaFile_;
    std::string standardCaFile_;
    char errorDetail_[CURL_ERROR_SIZE] = {};

    bool done_ = false;
    bool tooLarge_ = false;
    int status_ = 0;
    std::string error_;
    std::vector<uint8_t> body_;
    curl_off_t expectedBytes_ = 0;
};

} // namespace platform
