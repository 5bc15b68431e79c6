// The atlas command line as a newcomer meets it: every option explained, and options that cannot
// be honoured refused at once with one message saying why, before anything runs.
#include "AtlasProcess.h"

#include "support/system/PackWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using atlas::test::runAtlas;

// Gives each test a folder of its own, named after the process and the test, so tests running side
// by side do not meet. The data folder inside it is not made here; the program has to create it,
// or the test does.
class CommandLine : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("atlas-cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // Serves the cases that name a file where a data folder, or the parent of one, is wanted.
        std::ofstream(dir / "plain.txt") << "not a folder\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string at(const std::string& name) const { return (dir / name).string(); }
    // The options every run here shares: headless, few frames, a data folder of its own.
    std::vector<std::string> base(std::vector<std::string> more) const {
        std::vector<std::string> args{"--headless", "--frames", "3", "--data-dir", at("data")};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    fs::path dir;
};

// The two spaces put before each option tie the match to the place where its own line begins, so a
// mention of it in another option's text, after a single space, is not counted.
TEST_F(CommandLine, HelpExplainsEveryOptionOnALineOfItsOwn) {
    const auto run = runAtlas({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option :
         {"--headless", "--frames N", "--fixed-step", "--screenshot FILE", "--input-script FILE",
          "--data-dir DIR", "--config FILE", "--request NAME", "--offline", "--build-offline-pack",
          "--set C.FIELD=VALUE", "--image2d ID", "--help"}) {
        SCOPED_TRACE(option);
        EXPECT_EQ(run.linesWith(std::string("  ") + option).size(), 1u);
    }
    EXPECT_EQ(run.linesWith("README").size(), 1u) << "where the script format is described";
    // The path is checked both in the help text and on disk, so the help cannot name a sample that
    // has been moved or deleted.
    const fs::path sample = fs::path(ATLAS_SOURCE_DIR) / "data" / "scripts" / "sample.script";
    EXPECT_EQ(run.linesWith("data/scripts/sample.script").size(), 1u);
    EXPECT_TRUE(fs::is_regular_file(sample));
}

TEST_F(CommandLine, OptionsThatCannotBeHonouredAreRefusedWithOneReason) {
    std::ofstream(at("binary.script"), std::ios::binary) << std::string("move 1 2\n\x7f"
                                                                        "ELF\x02\x01\x01\0\0",
                                                                        16);
    // Each case pairs its arguments with a phrase that the refusal must contain. The data folder
    // cases spell out their arguments, since base() would add a second --data-dir. /proc/tty is a
    // folder that exists but in which no file can be made, even by root.
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {"screenshot into a missing folder", base({"--screenshot", at("nowhere/shot.png")}),
         "does not exist"},
        {"screenshot with another format", base({"--screenshot", at("shot.bmp")}), ".png, .jpg or .jpeg"},
        {"missing input script", base({"--input-script", at("none.script")}), "No such file or directory"},
        {"input script that is a folder", base({"--input-script", dir.string()}), "not a regular file"},
        {"binary input script", base({"--input-script", at("binary.script")}), "line 2 is not text"},
        {"data folder that is a file",
         {"--headless", "--frames", "3", "--data-dir", at("plain.txt")},
         "is not a folder"},
        {"data folder that cannot be made",
         {"--headless", "--frames", "3", "--data-dir", at("plain.txt/data")},
         "cannot be created"},
        {"data folder that cannot be written",
         {"--headless", "--frames", "3", "--data-dir", "/proc/tty"},
         "cannot be written"},
        {"settings file that is a folder", base({"--config", dir.string()}), "not a regular file"},
        {"missing settings file", base({"--config", at("none.conf")}), "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = runAtlas(c.args);
        // A program that could not be started also gives a non-zero code, so the checks on the
        // message are what prove a refusal.
        EXPECT_NE(run.exitCode, 0);
        EXPECT_EQ(run.linesWith("[error]").size(), 1u) << run.output;
        EXPECT_EQ(run.linesWith(c.reason).size(), 1u) << run.output;
        // A run that gets to its end logs a line such as "Ran 60 frames headless", so its absence
        // shows that no run was completed.
        EXPECT_TRUE(run.linesWith("Ran ").empty()) << "refused before running";
        // These letters stand in the second line of the binary script, so finding them would mean
        // the message had quoted the file.
        EXPECT_EQ(run.output.find("ELF"), std::string::npos) << "no raw bytes echoed";
    }
    // Checked after the loop, once the case that names this folder has run.
    EXPECT_FALSE(fs::exists(dir / "nowhere")) << "no folder is made for a screenshot";
}

// The terminal shows warnings and errors only; every line goes to atlas.log in the data folder,
// whose path is printed once, and --verbose prints every line.
TEST_F(CommandLine, TheTerminalShowsWarningsAndErrorsAndTheLogFileHoldsEveryLine) {
    const std::vector<std::string> args{"--headless", "--fixed-step", "--frames",
                                        "60",         "--data-dir",   at("data")};
    // Started through runProgram because runAtlas adds --verbose, which would put on the terminal
    // the very lines that must be missing from it.
    const auto quiet = atlas::test::runProgram(std::string(ATLAS_BUILD_DIR) + "/app/atlas", args);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_TRUE(quiet.linesWith("[message]").empty()) << quiet.output;
    EXPECT_EQ(quiet.linesWith("[warning] No main server configured").size(), 1u) << quiet.output;
    // The path is compared in its resolved form, so a temporary folder reached through a symbolic
    // link still matches. canonical throws if the folder is missing, so this also relies on the
    // run having made it.
    const std::string path = (fs::canonical(at("data")) / "atlas.log").string();
    EXPECT_EQ(quiet.linesWith("the whole log is in " + path).size(), 1u) << quiet.output;
    std::ifstream in(path);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The newline in the fragment makes sure that the logged line ends there.
    EXPECT_NE(log.find("[message] LOADER START\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[warning] No main server configured"), std::string::npos) << log;
    EXPECT_NE(log.find("[message] Ran 60 frames headless"), std::string::npos) << log;

    // The same arguments again with --verbose: the message that was kept off the terminal must now
    // appear there, once.
    const auto verbose = runAtlas(args);
    EXPECT_EQ(verbose.linesWith("[message] LOADER START").size(), 1u) << verbose.output;
}

// The offline edition signs in from its pack and never asks for a key that only requests use.
TEST_F(CommandLine, TheOfflineEditionNeedsNoServerKeys) {
    // The pack holds a home page without sections and a cache pair. Both halves of the pair come
    // from one builder, so they belong together.
    atlas::test::PackWriter pack;
    pack.pages = {
        {"bwm=0",
         "<framework><url>YndtPTA=</url><interfaz>YnJvd3Nlcg==</interfaz><divs></divs></framework>"}};
    atlas::test::CachePairBuilder pair(3);
    pack.cacheDat = pair.dat;
    pack.cacheInf = pair.inf;
    // The program would make this folder itself, but the pack has to lie in it before the run
    // starts.
    fs::create_directories(at("data"));
    atlas::test::writeFile(at("data/offdata.txt"), pack.build());
    const auto run =
        runAtlas({"--headless", "--fixed-step", "--frames", "200", "--data-dir", at("data"), "--offline"});
    // No settings file is passed, so the run has to sign in from the pack alone. The last check
    // searches the whole output for the key's name, so even a warning about it would fail the
    // test.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.linesWith("Offline user").size(), 1u) << run.output;
    EXPECT_TRUE(run.linesWith("[error]").empty()) << run.output;
    EXPECT_TRUE(run.linesWith("default_aes").empty()) << run.output;
}

// Drawing needs the headless GL context.
class GlCommandLine : public CommandLine {};

// The format has to follow from the file name alone, as no other option asks for JPEG.
TEST_F(GlCommandLine, AJpegNameGetsJpegBytes) {
    const auto run = runAtlas(base({"--screenshot", at("shot.jpg")}));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(at("shot.jpg"), std::ios::binary);
    // Starts as zeros, so a missing or empty file fails the checks below instead of comparing
    // leftover memory.
    unsigned char head[3] = {};
    in.read(reinterpret_cast<char*>(head), 3);
    // FF D8 is the marker that opens a JPEG, and the next FF begins the marker after it.
    EXPECT_EQ(head[0], 0xFF);
    EXPECT_EQ(head[1], 0xD8);
    EXPECT_EQ(head[2], 0xFF);
}

// No --frames is given, so the run has to come to an end without a frame count; the single "Ran "
// line shows that it did.
TEST_F(CommandLine, TheSampleScriptPlays) {
    const fs::path sample = fs::path(ATLAS_SOURCE_DIR) / "data" / "scripts" / "sample.script";
    const auto run =
        runAtlas({"--headless", "--fixed-step", "--data-dir", at("data"), "--input-script", sample.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.linesWith("[error]").empty()) << run.output;
    EXPECT_EQ(run.linesWith("Ran ").size(), 1u);
}

} // namespace

// A scale of 2 gives two tiles each way, numbered 0 and 1, hence four files and no
// screenshot_2_0.png. The later scale=two is refused and must leave the 2 in force, which the tile
// count confirms. Neither bad setting may end the run, so the exit code stays 0.
TEST_F(GlCommandLine, DeveloperFieldsSetOnTheCommandLineReachTheirComponents) {
    const auto run = runAtlas({"--headless", "--frames", "12", "--data-dir", at("data"), "--set",
                               "LargeScreenshot.scale=2", "--set", "LargeScreenshot.takeScreenshot=true",
                               "--set", "LargeScreenshot.nothing=1", "--set", "LargeScreenshot.scale=two"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.linesWith("--set LargeScreenshot.nothing: no such field").size(), 1u) << run.output;
    EXPECT_EQ(run.linesWith("--set LargeScreenshot.scale: \"two\" is not a number").size(), 1u) << run.output;
    for (const char* tile :
         {"screenshot_0_0.png", "screenshot_0_1.png", "screenshot_1_0.png", "screenshot_1_1.png"})
        EXPECT_TRUE(fs::is_regular_file(fs::path(at("data")) / tile)) << tile;
    EXPECT_FALSE(fs::exists(fs::path(at("data")) / "screenshot_2_0.png"));
}
