/*
 * Plays a scripted reply as if it arrived over several polls: advance() counts them and finish()
 * publishes the reply at the scripted count, or already in the constructor when that is 0 or less.
 */
#include "platform/http/FakeRequest.h"

#include <algorithm>

namespace platform {

FakeRequest::FakeRequest(HttpRequestSpec outgoing, FakeReply reply)
    : sent_(std::move(outgoing)), reply_(std::move(reply)) {
    if (reply_.framesUntilDone <= 0) finish();
}

float FakeRequest::progress() const {
    if (done_) return error_.empty() ? 1.0f : 0.0f;
    return static_cast<float>(polls_) / static_cast<float>(std::max(1, reply_.framesUntilDone));
}

int64_t FakeRequest::bytesReceived() const {
    if (done_) return static_cast<int64_t>(body_.size());
    // Multiplies before dividing: 10 bytes over 3 polls read as 3, 6, then 10.
    return static_cast<int64_t>(reply_.body.size()) * polls_ / std::max(1, reply_.framesUntilDone);
}

void FakeRequest::abort() {
    if (done_) return;
    aborted_ = true;
    done_ = true;
    error_ = kHttpAbortedError;
}

void FakeRequest::advance() {
    if (done_) return;
    ++polls_;
    if (polls_ >= reply_.framesUntilDone) finish();
}

void FakeRequest::finish() {
    done_ = true;
    status_ = reply_.status;
    error_ = reply_.error;
    // Empties reply_.body, so bytesReceived() counts body_ once done.
    body_ = std::move(reply_.body);
}

} // namespace platform
