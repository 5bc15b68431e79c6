/*
 * Answers test requests by path or by decoded instruction and keeps a record of each one. A
 * request first gets its route from the path, is decoded unless that route is raw, is recorded,
 * and only then reaches a handler. The mutex guards the record alone; the handler tables are read
 * without it, so they must be filled before requests arrive.
 */
#include "peer/PeerRouter.h"

#include "peer/ProtocolCodec.h"

namespace atlas::peer {

PeerRouter::PeerRouter(PeerKeys keys) : keys_(std::move(keys)) {
    fallback_ = [](const DecodedRequest&, const PeerRequest&) { return PeerReply::of("", 404); };
    speedTest_ = [](const PeerRequest&) { return PeerReply::of("<KEDATA></KEDATA>"); };
}

void PeerRouter::on(const std::string& instruction, InstructionHandler handler) {
    // Registering the same instruction again replaces the earlier handler.
    handlers_[instruction] = std::move(handler);
}

void PeerRouter::otherwise(InstructionHandler handler) {
    fallback_ = std::move(handler);
}

void PeerRouter::onSpeedTest(RawHandler handler) {
    speedTest_ = std::move(handler);
}

void PeerRouter::onPlainGet(const std::string& path, RawHandler handler) {
    plainGets_[path] = std::move(handler);
}

PeerReply PeerRouter::operator()(const PeerRequest& request) {
    const bool speedTest = request.path == kSpeedTestPath;
    const auto plain = plainGets_.find(request.path);
    const bool raw = speedTest || plain != plainGets_.end();
    DecodedRequest decoded = raw ? DecodedRequest{} : ProtocolCodec::decode(request, keys_);
    {
        // The lock ends before a handler runs, so a handler may call exchanges() without deadlock
        // and finds its own request there.
        std::lock_guard lock(mutex_);
        exchanges_.push_back({request, decoded});
    }
    try {
        if (speedTest) return speedTest_(request);
        if (plain != plainGets_.end()) return plain->second(request);
        const auto found = handlers_.find(decoded.instruction());
        // An instruction without a handler goes to the fallback.
        return found != handlers_.end() ? found->second(decoded, request) : fallback_(decoded, request);
    } catch (...) {
        return PeerReply::of("peer handler failed", 500);
    }
}

PeerHandler PeerRouter::handler() {
    // Captures the router by pointer, so copies of the returned function all record into this one
    // object.
    return [this](const PeerRequest& request) { return (*this)(request); };
}

std::vector<PeerExchangeRecord> PeerRouter::exchanges() const {
    std::lock_guard lock(mutex_);
    return exchanges_;
}

std::vector<DecodedRequest> PeerRouter::decodedOf(const std::string& instruction) const {
    std::lock_guard lock(mutex_);
    std::vector<DecodedRequest> found;
    for (const auto& exchange : exchanges_)
        if (exchange.decoded.instruction() == instruction) found.push_back(exchange.decoded);
    return found;
}

} // namespace atlas::peer
