/*
 * Checks that readRegularFile returns the whole of a regular file within a byte cap, and otherwise
 * a result that tests false and carries the reason as text.
 */
#include "platform/base/RegularFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using platform::readRegularFile;

std::string fixture(const char* name) {
    return (std::filesystem::path(ATLAS_SOURCE_DIR) / "tests/platform/base/fixtures" / name).string();
}

TEST(RegularFile, ReadsAWholeRegularFile) {
    const auto bytes = readRegularFile(fixture("settings.conf"), 4096);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes.value.size(), std::filesystem::file_size(fixture("settings.conf")));
}

TEST(RegularFile, RefusesWhatIsNoRegularFileOrTooLargeWithTheReason) {
    struct Case {
        std::string path;
        std::size_t cap;
        const char* reason;
    };
    // /dev/zero never reaches an end of file, so it has to be refused for its type; the last case
    // exceeds its cap of 10 bytes.
    const Case cases[] = {
        {fixture(""), 4096, "not a regular file"},
        {"/dev/zero", 4096, "not a regular file"},
        {fixture("no-such-file"), 4096, "No such file"},
        {fixture("settings.conf"), 10, "larger than 10 bytes"},
    };
    for (const Case& c : cases) {
        const auto read = readRegularFile(c.path, c.cap);
        const std::string& why = read.error;
        EXPECT_FALSE(read) << c.path;
        // Matching only a part of the message leaves the wording around it free to change.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.path << ": " << why;
    }
}

} // namespace
