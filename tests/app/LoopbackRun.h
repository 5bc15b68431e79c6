#pragma once
// What the runs of the atlas against the loopback HTTPS peer share: the test secrets, the test
// certificate authority, an English locale, a folder of the test's own with its data folder, the
// peer started on the fixture's handler with its welcome and the run settings that name it. A
// fixture derives from it, fills its peer in SetUp after LoopbackRun::SetUp, then calls StartPeer.
#include "peer/AccountServer.h"
#include "peer/LoopbackServer.h"
#include "peer/TestCa.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace atlas::test {

class LoopbackRun : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Serves `handler` over HTTPS, gives `accounts` the welcome that names the peer and writes
    // the run settings (Config()) for it.
    void StartPeer(peer::PeerHandler handler, std::chrono::seconds lifetime = std::chrono::seconds(120));
    // The data folder's start skips the language choice and the terms; with a user, that user
    // and its session are remembered as after an earlier sign-in.
    void RememberStart(const std::string& user = "", const std::string& session = "s-remembered");

    std::string Config() const { return (dir / "run.conf").string(); }
    std::string Data() const { return (dir / "data").string(); }

    peer::TestCa ca;
    peer::AccountServer accounts;
    std::unique_ptr<peer::LoopbackServer> server;
    std::filesystem::path dir;
};

} // namespace atlas::test
