#pragma once
// The loopback HTTPS server of integration tests: bound to 127.0.0.1 on a free port, serving the
// server scripts under "/ss/" and the speed test from the handler the test sets, counting and
// recording every request. It runs on background threads from construction to destruction, and
// stops by itself after its lifetime so that a stuck test cannot keep it alive.
#include "peer/PeerExchange.h"
#include "peer/TestCa.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace atlas::peer {

class LoopbackServer {
  public:
    // The paths it serves; any other path answers 404 without calling the handler.
    static const std::vector<std::string>& servedPaths();

    // Starts serving with the certificate of `ca`. On failure ok() is false (logged).
    LoopbackServer(const TestCa& ca, PeerHandler handler,
                   std::chrono::seconds lifetime = std::chrono::seconds(60));
    // Stops serving and joins its threads (bounded by the server's socket time-outs).
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool ok() const;
    int port() const;
    // "https://127.0.0.1:<port>", the base address of the server scripts.
    std::string baseUrl() const;
    // Replaces the handler for requests from now on.
    void setHandler(PeerHandler handler);

    // Requests that reached `path` so far (served or not).
    int requestCount(std::string_view path) const;
    int requestCount() const;
    // Every request so far, oldest first.
    std::vector<PeerRequest> requests() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace atlas::peer
