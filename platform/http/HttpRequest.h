#pragma once
// One HTTP transfer, polled once per frame; it never blocks a frame. A reply with any status
// (404 included) is a finished transfer: `error()` is empty and `status()` says what came back.
// Only a transfer that did not complete (no connection, refused certificate, aborted, time-out)
// has an error text.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Post };

// The error text of a transfer stopped by abort().
inline constexpr const char* kHttpAbortedError = "Transfer aborted";

struct HttpRequestSpec {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    // Sent also with a GET when not empty (some servers expect a one-byte GET body).
    std::vector<uint8_t> body;
    std::string contentType; // e.g. "application/x-www-form-urlencoded"
};

class HttpRequest {
  public:
    virtual ~HttpRequest() = default;
    virtual bool done() const = 0;
    // Fraction of the reply received, 0..1 (0 while the size is unknown).
    virtual float progress() const = 0;
    virtual int64_t bytesReceived() const = 0;
    // Empty unless the transfer failed.
    virtual const std::string& error() const = 0;
    // The HTTP status once done (0 when no reply came).
    virtual int status() const = 0;
    virtual const std::vector<uint8_t>& body() const = 0;
    // Stops the transfer; it then reads as done with an error.
    virtual void abort() = 0;
};

} // namespace platform
