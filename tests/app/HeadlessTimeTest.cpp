// Time in headless runs against the loopback peer, whose welcome reply takes two seconds: frames
// last the measured wall-clock time, so a run times nothing out and its frame time is the time it
// took; with --fixed-step every frame lasts 1/64 s and two runs keep the same timeline. The
// welcome request is the start-up's own; the sign-in and the home page are answered at once.
#include "AtlasProcess.h"

#include "peer/AccountServer.h"
#include "peer/BrowsePages.h"
#include "peer/LoopbackServer.h"
#include "peer/PeerRouter.h"
#include "peer/ReplyRecords.h"
#include "peer/TestCa.h"
#include "platform/storage/SettingsStore.h"
#include "support/system/RunConfigText.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using namespace atlas::peer;
using atlas::test::AtlasRun;
using atlas::test::runAtlas;

constexpr auto kReplyDelay = std::chrono::seconds(2);

// The frame time that the run reports at its end, -1 when there is none.
double FrameTimeOf(const AtlasRun& run) {
    static const std::regex ran("Ran [0-9]+ frames headless in ([0-9.]+) s of frame time");
    std::smatch m;
    return std::regex_search(run.output, m, ran) ? std::stod(m[1]) : -1;
}

// The frame numbers at which the welcome request went out.
std::vector<std::string> SendFrames(const AtlasRun& run) {
    std::vector<std::string> frames;
    for (const auto& line : run.linesWith("######## GET REQUEST"))
        if (line.find("DownloadWELCOME_MSG") != std::string::npos)
            frames.push_back(line.substr(0, line.find("  ########")));
    return frames;
}

class HeadlessTime : public ::testing::Test {
  protected:
    void SetUp() override {
        atlas::test::installTestSecrets();
        ASSERT_TRUE(ca.ok());
        router = std::make_unique<PeerRouter>(PeerKeys::fromRunConfig());
        accounts.install(*router);
        pages.install(*router);
        pages.page("bwm=0", "<framework></framework>");
        router->on("DownloadWELCOME_MSG", [](const DecodedRequest&, const PeerRequest&) {
            auto reply = PeerReply::of(ReplyRecords::welcome({{"show_RegisterForm", "0"}}));
            reply.delay = kReplyDelay;
            return reply;
        });
        server = std::make_unique<LoopbackServer>(ca, router->handler(), std::chrono::seconds(120));
        ASSERT_TRUE(server->ok());
        dir = fs::temp_directory_path() / ("atlas-time-" + std::to_string(::getpid()));
        fs::create_directories(dir / "data");
        {
            // A language chosen before: the start-up goes on to the welcome request at once.
            platform::SettingsStore settings((dir / "data" / "settings.sqlite").string());
            settings.setString("CustomLang", "English");
            settings.save();
        }
        std::ofstream(dir / "run.conf") << atlas::test::runConfigText(server->baseUrl(), ca.caFile());
    }
    void TearDown() override {
        server.reset();
        fs::remove_all(dir);
    }
    AtlasRun run(std::vector<std::string> extra) {
        std::vector<std::string> args{
            "--headless",           "--frames", "600", "--config", (dir / "run.conf").string(), "--data-dir",
            (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runAtlas(args);
    }

    TestCa ca;
    AccountServer accounts;
    BrowsePages pages;
    std::unique_ptr<PeerRouter> router;
    std::unique_ptr<LoopbackServer> server;
    fs::path dir;
};

TEST_F(HeadlessTime, FramesLastTheWallClockTimeAndNothingTimesOut) {
    const auto result = run({});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(SendFrames(result).size(), 1u) << result.output;
    EXPECT_TRUE(result.linesWith("TIMEOUT").empty()) << result.output;
    EXPECT_TRUE(result.linesWith("Intentar_Descarga_de_nuevo").empty()) << result.output;
    const double frameTime = FrameTimeOf(result);
    EXPECT_GT(frameTime, 0);
    // Never ahead of the clock (a fixed 1/64 s would give 9.375 s however fast the frames ran).
    EXPECT_LE(frameTime, result.seconds) << result.output;
    EXPECT_GE(server->requestCount("/ss/comwelcome.php"), 1);
}

TEST_F(HeadlessTime, AFixedStepRunIsReproducible) {
    const auto first = run({"--fixed-step"});
    const auto second = run({"--fixed-step"});
    for (const auto* result : {&first, &second}) {
        ASSERT_EQ(result->exitCode, 0) << result->output;
        EXPECT_DOUBLE_EQ(FrameTimeOf(*result), 600.0 / 64.0);
        EXPECT_TRUE(result->linesWith("TIMEOUT").empty()) << result->output;
    }
    EXPECT_EQ(SendFrames(first), SendFrames(second));
    EXPECT_EQ(SendFrames(first).size(), 1u);
}

} // namespace
