#pragma once
// The peer behind the fake transport: what a server would see of an outgoing request, and a fake
// handler that answers through a peer handler, so unit tests run the protocol with no network.
#include "peer/PeerExchange.h"
#include "platform/http/FakeTransport.h"

namespace atlas::peer {

// Method, path, query and body of the request as a server receives them. Never fails.
PeerRequest toPeerRequest(const platform::HttpRequestSpec& outgoing);
// Answers each request through `handler`; transfers finish after `framesUntilDone` polls (the
// reply's delay is ignored). Never fails.
platform::FakeHandler fakeHandler(PeerHandler handler, int framesUntilDone = 1);

} // namespace atlas::peer
