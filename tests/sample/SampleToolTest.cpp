// The content tool's refusals: a missing or malformed source is named, and the pack that was
// there before stays byte for byte.
#include "AtlasProcess.h"

#include "SampleSourceFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Binary mode leaves the bytes as they are on disk, so comparing two strings compares the files. A
// file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives a test its own scratch folder with an empty source folder and an output file already in
// place, so that a refused run can be seen to leave that file alone.
class SampleTool : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id separates test processes that run at the same time. Tests within one
        // process use the same path in turn, which works because TearDown removes the folder.
        dir = fs::temp_directory_path() / ("sample-tool-" + std::to_string(::getpid()));
        fs::create_directories(dir / "sources");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the tool starts.
        std::ofstream(dir / "offdata.txt") << "the pack of an earlier run";
    }
    void TearDown() override { fs::remove_all(dir); }
    atlas::test::AtlasRun run() {
        return atlas::test::runProgram(std::string(ATLAS_BUILD_DIR) + "/tools/sample-atlas/sample-atlas",
                                       {"--only", "foot", "--sources", (dir / "sources").string(), "--out",
                                        (dir / "offdata.txt").string()});
    }
    fs::path dir;
};

TEST_F(SampleTool, RefusesMissingAndMalformedSourcesNamingTheFileAndKeepsTheEarlierPack) {
    const fs::path bones = dir / "sources" / "bones.off";
    // The truncated text declares four vertices and holds two.
    const struct {
        const char* what;
        const char* text; // nullptr: no file
    } cases[] = {
        {"missing", nullptr}, {"bad header", "FFO\n3 1 0\n"}, {"truncated", "OFF\n4 2 0\n0 0 0\n1 0 0\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file of the previous row; removing one that does not exist is not an error,
        // as on the first pass.
        fs::remove(bones);
        if (c.text) std::ofstream(bones) << c.text;
        const auto result = run();
        EXPECT_NE(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find(bones.string()), std::string::npos) << result.output;
        EXPECT_EQ(ReadText(dir / "offdata.txt"), "the pack of an earlier run");
    }
    // Looks at the folder that holds the output, where a refused run must not leave an unfinished
    // file behind.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos) << entry.path();
}

// The whole sample is quick to make (about a second), so it is checked here as a whole.
TEST_F(SampleTool, WritesBothCompositionsIntoAPackThatReadsBack) {
    const std::string tool = std::string(ATLAS_BUILD_DIR) + "/tools/sample-atlas/sample-atlas";
    const std::string pack = (dir / "offdata.txt").string();
    // Without --only the tool makes both compositions, and it writes over the text that SetUp put
    // there.
    const auto made =
        atlas::test::runProgram(tool, {"--sources", sample::SampleSourceFolder(), "--out", pack});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    EXPECT_EQ(made.linesWith("Foot skeleton: 26 parts").size(), 1u) << made.output;
    EXPECT_EQ(made.linesWith("Brain regions (AAL): 116 parts").size(), 1u) << made.output;
    EXPECT_EQ(atlas::test::runProgram(tool, {"--check", pack}).exitCode, 0);
    // The beginning is read before the stream below empties the file. Writing back at most 4000
    // bytes leaves a pack that starts correctly but ends too soon.
    const auto cut = ReadText(pack).substr(0, 4000);
    std::ofstream(pack, std::ios::binary | std::ios::trunc) << cut;
    const auto refused = atlas::test::runProgram(tool, {"--check", pack});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.output.find(pack + ": not an offline pack"), std::string::npos) << refused.output;
}

TEST_F(SampleTool, RefusesARunWithoutAnOutputFile) {
    // Calls the program directly because run() passes --out itself.
    const auto result = atlas::test::runProgram(
        std::string(ATLAS_BUILD_DIR) + "/tools/sample-atlas/sample-atlas", {"--only", "foot"});
    // A faulty command line has its own exit code, 2; the source refusals above only have to be
    // non-zero.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("--out is missing"), std::string::npos) << result.output;
}

} // namespace
