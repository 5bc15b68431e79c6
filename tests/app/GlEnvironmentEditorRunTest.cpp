// The environment editor in the running atlas against the loopback HTTPS peer: the remembered
// author opens "Skull" from the album, opens the editor from the left bar with the shift key
// held, stores the first keys on its frame page, orbits, adds a key, raises its delay, plays
// from the key strip and presses on the stage; the last frame shows the editor with three keys.
#include "AtlasProcess.h"
#include "SmallAtlas.h"

#include "peer/AccountServer.h"
#include "peer/BrowsePages.h"
#include "peer/ContentServer.h"
#include "peer/LoopbackServer.h"
#include "peer/TestCa.h"
#include "platform/gfx/PngCodec.h"
#include "platform/storage/ProtectedStore.h"
#include "platform/storage/SettingsStore.h"
#include "support/platform/GoldenImage.h"
#include "support/system/RunConfigText.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using namespace atlas::peer;
namespace world = atlas::test::small_atlas;

class GlEnvironmentEditorRun : public ::testing::Test {
  protected:
    void SetUp() override {
        atlas::test::installTestSecrets();
        ::setenv("LC_ALL", "en_GB.UTF-8", 1);
        ASSERT_TRUE(ca.ok());
        content = std::make_unique<ContentServer>(PeerKeys::fromRunConfig());
        accounts.install(content->router());
        pages.install(content->router());
        for (const auto& [url, document] : world::Pages())
            pages.page(url, document);
        for (const auto& record : world::Records())
            content->put(record.id, record.text);
        server = std::make_unique<LoopbackServer>(ca, content->handler(), std::chrono::seconds(120));
        ASSERT_TRUE(server->ok());
        accounts.welcome(AccountServer::welcomeXml(server->baseUrl()));
        accounts.account("ana", {"42", "secret-pw", "s-remembered", true});
        dir = fs::temp_directory_path() / ("atlas-environment-" + std::to_string(::getpid()));
        fs::create_directories(dir / "data");
        std::ofstream(dir / "run.conf") << atlas::test::runConfigText(server->baseUrl(), ca.caFile());
        platform::SettingsStore settings((dir / "data" / "settings.sqlite").string());
        settings.setString("CustomLang", "English");
        settings.setString("TOS_accepted", "ON");
        settings.setString("LOG_tempUser", "ana");
        settings.save();
        ASSERT_TRUE(
            platform::ProtectedStore((dir / "data").string()).setString("LOG_tempSID", "s-remembered"));
    }
    void TearDown() override {
        ::unsetenv("LC_ALL");
        server.reset();
        fs::remove_all(dir);
    }

    TestCa ca;
    AccountServer accounts;
    BrowsePages pages;
    std::unique_ptr<ContentServer> content;
    std::unique_ptr<LoopbackServer> server;
    fs::path dir;
};

TEST_F(GlEnvironmentEditorRun, TheAuthorStoresKeysAddsOneRaisesItsDelayPlaysAndStops) {
    const std::string shot = (dir / "last.png").string();
    const auto run =
        atlas::test::runAtlas({"--headless", "--fixed-step", "--config", (dir / "run.conf").string(),
                               "--data-dir", (dir / "data").string(), "--input-script",
                               std::string(ATLAS_SOURCE_DIR) + "/tests/app/scripts/environment-editor.script",
                               "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(run.linesWith("CheckLOGIN2").empty()) << run.output;
    EXPECT_EQ(content->timesAsked(world::kCompositionResource), 1) << run.output;
    EXPECT_EQ(run.linesWith("2=1").size(), 1u) << run.output;
    EXPECT_GE(run.linesWith("durationOfStep").size(), 2u) << run.output;
    EXPECT_FALSE(run.linesWith("StopMovie").empty()) << run.output;
    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image) << run.output;
    EXPECT_TRUE(
        atlas::test::matchesGolden(*image, "app/golden", "environment_editor", atlas::test::kScreenLimits));
}

} // namespace
