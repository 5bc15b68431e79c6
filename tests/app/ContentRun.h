#pragma once
// A loopback run whose peer serves content: the content server with the accounts and the browse
// pages installed, and the author "ana" it knows. A fixture calls ServeContent in SetUp after
// LoopbackRun::SetUp, adds its pages and records, then calls StartContentPeer.
#include "LoopbackRun.h"

#include "peer/BrowsePages.h"
#include "peer/ContentServer.h"

#include <memory>

namespace atlas::test {

class ContentRun : public LoopbackRun {
  protected:
    void ServeContent();
    void StartContentPeer();

    peer::BrowsePages pages;
    std::unique_ptr<peer::ContentServer> content;
};

} // namespace atlas::test
