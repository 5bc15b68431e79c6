#include "platform/base/LogCapture.h"
#include "platform/gui/FontBank.h"
#include "platform/gui/IconSet.h"
#include "platform/gui/StyleSheet.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace platform;

std::string fixture(const char* name) {
    return (std::filesystem::path(ATLAS_SOURCE_DIR) / "tests/platform/gui/fixtures" / name).string();
}

TEST(GuiFiles, IconEntriesNamingAFolderOrADeviceAreSkippedWithTheReason) {
    LogCapture log;
    const IconSet icons = IconSet::load(fixture("icons-not-files.txt"));
    EXPECT_EQ(icons.size(), 0u);
    EXPECT_EQ(log.count(LogLevel::Error, "not a regular file"), 2);
    EXPECT_EQ(log.count(LogLevel::Error, "cannot read the icon here"), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "cannot read the icon endless"), 1);
}

TEST(GuiFiles, AManifestOrStyleSheetThatIsAFolderReadsAsEmptyWithTheReason) {
    LogCapture log;
    EXPECT_EQ(IconSet::load(fixture("")).size(), 0u);
    EXPECT_EQ(StyleSheet::load(fixture("")).size(), 0u);
    EXPECT_EQ(StyleSheet::load("/dev/zero").size(), 0u);
    EXPECT_EQ(log.count(LogLevel::Error, "not a regular file"), 3);
}

TEST(GuiFiles, AFontPathThatIsAFolderFallsBackToTheBuiltInFont) {
    LogCapture log;
    FontBank bank(fixture(""), "/dev/zero");
    EXPECT_EQ(log.count(LogLevel::Warning, "not a regular file"), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "the built-in font stands in"), 1);
}

} // namespace
