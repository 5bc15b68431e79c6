/*
 * Answers requests from a handler instead of the network. start() records the request and creates
 * its FakeRequest, and poll() advances the running ones. transfers_ is the record and running_ the
 * work list, so clearing the first leaves the second going.
 */
#include "platform/http/FakeTransport.h"

#include <algorithm>

namespace platform {

FakeTransport::FakeTransport(FakeHandler handler) : handler_(std::move(handler)) {}

void FakeTransport::setHandler(FakeHandler handler) {
    handler_ = std::move(handler);
}

std::shared_ptr<HttpRequest> FakeTransport::start(const HttpRequestSpec& outgoing) {
    requests_.push_back(outgoing);
    // The handler runs inside start(), when the request is already recorded.
    FakeReply reply = handler_ ? handler_(outgoing) : FakeReply::failure(kUnscriptedError);
    auto request = std::make_shared<FakeRequest>(outgoing, std::move(reply));
    transfers_.push_back(request);
    if (!request->done()) running_.push_back(request);
    return request;
}

void FakeTransport::poll() {
    ++polls_;
    for (auto& request : running_)
        request->advance();
    // Aborted transfers ignore advance() but are done, so they are dropped here too.
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](const auto& r) { return r->done(); }),
                   running_.end());
}

std::size_t FakeTransport::inFlight() const {
    // Aborted transfers leave running_ only at the next poll.
    return static_cast<std::size_t>(
        std::count_if(running_.begin(), running_.end(), [](const auto& r) { return !r->done(); }));
}

void FakeTransport::clearRecords() {
    requests_.clear();
    transfers_.clear();
}

} // namespace platform
