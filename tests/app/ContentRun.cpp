/*
 * Makes the content server and joins the inherited account handlers and the browse pages to its
 * router, so that one handler serves all three.
 */
#include "ContentRun.h"

#include "peer/PeerKeys.h"

namespace atlas::test {

void ContentRun::ServeContent() {
    content = std::make_unique<peer::ContentServer>(peer::PeerKeys::fromRunConfig());
    accounts.install(content->router());
    pages.install(content->router());
}

void ContentRun::StartContentPeer() {
    StartPeer(content->handler());
    accounts.account("ana", {"42", "secret-pw", "s-remembered", true});
}

} // namespace atlas::test
