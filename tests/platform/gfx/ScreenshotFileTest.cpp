// Screenshot files without a GL context: the name chooses PNG or JPEG, the folder must exist
// (none is ever made), and a failure says why, once.
#include "platform/base/LogCapture.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/PngCodec.h"
#include "platform/gfx/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using platform::Screenshot;

// Gives each test its own folder, named after the process and the test so that runs do not meet,
// and a 4 x 2 picture with all 32 bytes set to 200. TearDown removes the folder with everything in
// it.
class ScreenshotFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("atlas-shot-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        image.width = 4;
        image.height = 2;
        image.rgba.assign(4 * 2 * 4, 200);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Returns no bytes when the file cannot be opened.
    std::vector<uint8_t> read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir;
    platform::Image image;
};

TEST_F(ScreenshotFile, TheNameChoosesTheFormat) {
    for (const char* name : {"a.png", "b.PNG", "c.jpg", "d.jpeg", "e.JPG"}) {
        SCOPED_TRACE(name);
        const fs::path file = dir / name;
        ASSERT_TRUE(Screenshot::writeImage(file.string(), image));
        const auto bytes = read(file);
        // The extension comparison here respects case, so both spellings of the PNG ending are
        // listed; anything else in the list above is expected to be JPEG.
        const bool jpeg = file.extension() != ".png" && file.extension() != ".PNG";
        EXPECT_EQ(platform::JpegCodec::isJpeg(bytes), jpeg);
        EXPECT_EQ(platform::PngCodec::isPng(bytes), !jpeg);
    }
}

TEST_F(ScreenshotFile, TargetsThatCannotBeWrittenAreRefusedWithTheReason) {
    // The temporary stream closes at the end of this statement, so a regular file is in place
    // before a case uses it as a folder.
    std::ofstream(dir / "plain") << "x";
    const std::pair<fs::path, const char*> cases[] = {
        {dir / "missing" / "shot.png", "does not exist"},
        {dir / "plain" / "shot.png", "is not a folder"},
        {dir / "shot.bmp", "must end in .png, .jpg or .jpeg"},
        {dir / "shot", "must end in .png, .jpg or .jpeg"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path.string());
        // checkTarget returns the reason for a refusal, or nullopt when the path can be used. It
        // only looks: the missing folder must still be missing afterwards.
        const auto why = Screenshot::checkTarget(path.string());
        ASSERT_TRUE(why.has_value());
        EXPECT_NE(why->find(reason), std::string::npos) << *why;
    }
    EXPECT_EQ(Screenshot::checkTarget((dir / "ok.jpg").string()), std::nullopt);
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(ScreenshotFile, AWriteIntoAMissingFolderMakesNoFolderAndSaysWhyOnce) {
    platform::LogCapture log;
    // Called without checkTarget first, so the reason comes from the failed write, in the system's
    // own words.
    EXPECT_FALSE(Screenshot::writeImage((dir / "missing" / "shot.png").string(), image));
    EXPECT_FALSE(fs::exists(dir / "missing"));
    // Counts lines of every level, and has to hold before front() may be used.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines().front().text.find("No such file or directory"), std::string::npos);
}

} // namespace
