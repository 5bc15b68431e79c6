#pragma once
// The server scripts of a test: decodes each request with the test keys, records it, and answers
// through the handler registered for its "Instruction" (the speed test has its own handler).
// Usable as the handler of the loopback server and, through fakeHandler(), of the fake transport.
#include "peer/DecodedRequest.h"
#include "peer/PeerExchange.h"
#include "peer/PeerKeys.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace atlas::peer {

struct PeerExchangeRecord {
    PeerRequest request;
    DecodedRequest decoded; // empty for the speed test and the plain GETs
};

class PeerRouter {
  public:
    using InstructionHandler = std::function<PeerReply(const DecodedRequest&, const PeerRequest&)>;
    using RawHandler = std::function<PeerReply(const PeerRequest&)>;
    static constexpr const char* kSpeedTestPath = "/ss/speedtester.php";

    // Decodes with `keys`. Until handlers are set: the speed test answers "<KEDATA></KEDATA>" and
    // every instruction 404 with an empty body.
    explicit PeerRouter(PeerKeys keys);

    // Handlers must be set before requests arrive (they are read on server threads).
    void on(const std::string& instruction, InstructionHandler handler);
    void otherwise(InstructionHandler handler);
    void onSpeedTest(RawHandler handler);
    // A plain GET outside the request protocol, answered by path like the speed test.
    void onPlainGet(const std::string& path, RawHandler handler);

    // Decodes, records and answers one request; safe from several threads. Never throws.
    PeerReply operator()(const PeerRequest& request);
    // A handler that forwards to this router, which must outlive it.
    PeerHandler handler();

    // Every request so far with its decoding, oldest first.
    std::vector<PeerExchangeRecord> exchanges() const;
    // The decodings of the requests whose instruction is `instruction`.
    std::vector<DecodedRequest> decodedOf(const std::string& instruction) const;

  private:
    PeerKeys keys_;
    std::map<std::string, InstructionHandler> handlers_;
    InstructionHandler fallback_;
    RawHandler speedTest_;
    std::map<std::string, RawHandler> plainGets_;
    mutable std::mutex mutex_;
    std::vector<PeerExchangeRecord> exchanges_;
};

} // namespace atlas::peer
