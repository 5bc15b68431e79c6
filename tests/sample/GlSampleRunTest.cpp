// The sample atlas as `make run` opens it: the content tool writes the foot skeleton's pack, and
// the atlas's offline edition opens it from the browser home, orbits, picks the calcaneus and
// shows its name, with no request sent; the last frame matches its golden picture.
#include "AtlasProcess.h"

#include "SampleSourceFolder.h"
#include "peer/LoopbackServer.h"
#include "peer/PeerRouter.h"
#include "peer/TestCa.h"
#include "platform/gfx/PngCodec.h"
#include "platform/http/CurlTransport.h"
#include "support/platform/GoldenImage.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using namespace atlas::peer;
using atlas::test::AtlasRun;

fs::path Tool() {
    return fs::path(ATLAS_BUILD_DIR) / "tools/sample-atlas/sample-atlas";
}

AtlasRun RunTool(const std::vector<std::string>& args) {
    return atlas::test::runProgram(Tool().string(), args);
}

class GlSampleRun : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("LC_ALL", "en_GB.UTF-8", 1);
        atlas::test::installTestSecrets();
        ASSERT_TRUE(ca.ok());
        router = std::make_unique<PeerRouter>(PeerKeys::fromRunConfig());
        server = std::make_unique<LoopbackServer>(ca, router->handler(), std::chrono::seconds(120));
        ASSERT_TRUE(server->ok());
        dir = fs::temp_directory_path() / ("atlas-sample-run-" + std::to_string(::getpid()));
        fs::create_directories(dir / "data");
        const auto& s = atlas::test::testSecrets();
        // A server that is there, so that any request would reach it and be counted.
        std::ofstream(dir / "run.conf")
            << "field_protection_key = " << s.fieldKey << "\n"
            << "default_aes_key = \"" << s.defaultKey << "\"\n"
            << "default_aes_iv = \"" << s.defaultIV << "\"\n"
            << "main_server = " << server->baseUrl() << "\n"
            << platform::CurlTransport::kExtraCaSetting << " = " << ca.caFile() << "\n"
            << "offline_pack = " << (dir / "offdata.txt").string() << "\n";
    }
    void TearDown() override {
        ::unsetenv("LC_ALL");
        server.reset();
        fs::remove_all(dir);
    }

    TestCa ca;
    std::unique_ptr<PeerRouter> router;
    std::unique_ptr<LoopbackServer> server;
    fs::path dir;
};

TEST_F(GlSampleRun, TheFootSkeletonOpensFromTheHomePageAndItsCalcaneusIsNamedWithNoRequestSent) {
    const auto tool = RunTool({"--only", "foot", "--sources", sample::SampleSourceFolder(), "--out",
                               (dir / "offdata.txt").string()});
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    EXPECT_EQ(tool.linesWith("Foot skeleton: 26 parts").size(), 1u) << tool.output;

    const std::string script = std::string(ATLAS_SOURCE_DIR) + "/tests/sample/scripts/sample-foot.script";
    const std::string shot = (dir / "last.png").string();
    const auto run = atlas::test::runAtlas(
        {"--offline", "--headless", "--fixed-step", "--config", (dir / "run.conf").string(), "--data-dir",
         (dir / "data").string(), "--input-script", script, "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.linesWith("Check offdata - Offline data FOUND").size(), 1u) << run.output;
    EXPECT_EQ(run.linesWith("EvaluateClick  bw_item lex=1001").size(), 1u) << run.output;
    EXPECT_EQ(run.linesWith("FlashMsg: Calcaneus").size(), 1u) << run.output;
    // The scene's saved state lists the composition's labels, the calcaneus's among them.
    EXPECT_FALSE(run.linesWith("<texto>#ENCalcaneusEN#").empty()) << run.output;
    EXPECT_TRUE(run.linesWith("REQUEST").empty()) << run.output;
    EXPECT_EQ(server->requestCount(), 0);

    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image) << run.output;
    EXPECT_TRUE(atlas::test::matchesGolden(*image, "sample/golden", "sample_foot_calcaneus",
                                           {.maxMean = 1.0, .maxShareOff = 0.005, .pixelTolerance = 48}));
}

} // namespace
