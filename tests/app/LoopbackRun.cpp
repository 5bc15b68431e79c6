/*
 * Gives each test a folder of its own and a peer to run against. SetUp makes the folder, then
 * StartPeer writes run.conf into it and RememberStart the settings; both need dir, so SetUp comes
 * first. TearDown stops the peer before it deletes the folder.
 */
#include "LoopbackRun.h"

#include "platform/storage/ProtectedStore.h"
#include "platform/storage/SettingsStore.h"
#include "support/system/RunConfigText.h"
#include "support/system/TestSecrets.h"

#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace atlas::test {

void LoopbackRun::SetUp() {
    installTestSecrets();
    ::setenv("LC_ALL", "en_GB.UTF-8", 1);
    ASSERT_TRUE(ca.ok());
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, process id and test name together keep runs side by side out of each other's folders.
    dir = std::filesystem::temp_directory_path() / ("atlas-" + std::string(test->test_suite_name()) + "-" +
                                                    std::to_string(::getpid()) + "-" + test->name());
    std::filesystem::create_directories(dir / "data");
}

void LoopbackRun::TearDown() {
    ::unsetenv("LC_ALL");
    server.reset();
    std::filesystem::remove_all(dir);
}

void LoopbackRun::StartPeer(peer::PeerHandler handler, std::chrono::seconds lifetime) {
    server = std::make_unique<peer::LoopbackServer>(ca, std::move(handler), lifetime);
    // A failure here returns from StartPeer alone; the fixture goes on unless it checks
    // HasFatalFailure.
    ASSERT_TRUE(server->ok());
    accounts.welcome(peer::AccountServer::welcomeXml(server->baseUrl()));
    std::ofstream(dir / "run.conf") << runConfigText(server->baseUrl(), ca.caFile());
}

void LoopbackRun::RememberStart(const std::string& user, const std::string& session) {
    platform::SettingsStore settings((dir / "data" / "settings.sqlite").string());
    settings.setString("CustomLang", "English");
    settings.setString("TOS_accepted", "ON");
    if (!user.empty()) settings.setString("LOG_tempUser", user);
    (void)settings.save();
    if (!user.empty()) {
        // The session goes to the protected store, the user name to the plain settings.
        ASSERT_TRUE(platform::ProtectedStore(Data()).setString("LOG_tempSID", session));
    }
}

} // namespace atlas::test
