/*
 * Exercises file access relative to a temporary data folder: whole writes, writes at an offset,
 * appends, range reads, listing and removal. Failures come back as false, an empty optional or an
 * empty list, and many tests hold a LogCapture to count the errors logged along the way. Two
 * parameterised suites run one body over a table, for byte ranges and for refused paths. The
 * closing tests turn to the data folder itself, how its path is normalised and how a candidate
 * folder is prepared.
 */
#include "platform/storage/Files.h"
#include "platform/base/LogCapture.h"
#include "platform/storage/DataFolder.h"
#include "support/platform/TempDataFolder.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>

using platform::Bytes;
using platform::Files;
using platform::LogCapture;
using platform::LogLevel;

namespace {

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

class FilesTest : public ::testing::Test {
  protected:
    atlas::test::TempDataFolder folder;
};

TEST_F(FilesTest, WriteWholeCreatesFoldersAndReplaces) {
    ASSERT_TRUE(Files::writeWhole("s/secureM/a.txt", std::string_view("first version")));
    ASSERT_TRUE(Files::writeWhole("s/secureM/a.txt", std::string_view("second")));
    EXPECT_EQ(Files::readText("s/secureM/a.txt"), "second");
    EXPECT_EQ(Files::readText(folder.file("s/secureM/a.txt")), "second") << "absolute paths work too";
    EXPECT_TRUE(Files::isDirectory("s/secureM"));
    EXPECT_EQ(Files::listDirectory("s/secureM"), std::vector<std::string>{"a.txt"})
        << "no temporary file stays";
}

// A count of 0 asks for everything from the offset to the end. An expected nullopt means the
// request is refused, which is different from an empty result.
struct RangeCase {
    std::int64_t offset;
    std::int64_t count;
    std::optional<std::string> expected;
};

class FilesRangeTest : public FilesTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(FilesRangeTest, ReadRangeGivesWhatExists) {
    ASSERT_TRUE(Files::writeWhole("r.bin", std::string_view("0123456789")));
    const RangeCase& c = GetParam();
    LogCapture log;
    auto got = Files::readRange("r.bin", c.offset, c.count);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
        EXPECT_EQ(std::string(got->begin(), got->end()), *c.expected);
    }
}

// With ten bytes in the file, offset 8 and count 5 give just "89", since the range is cut at the
// end. Offsets 10 and 15 lie at or past the end and give an empty result, while a negative offset
// or count gives none at all.
INSTANTIATE_TEST_SUITE_P(Ranges, FilesRangeTest,
                         ::testing::Values(RangeCase{0, 0, "0123456789"}, RangeCase{2, 3, "234"},
                                           RangeCase{8, 5, "89"}, RangeCase{7, 0, "789"},
                                           RangeCase{10, 0, ""}, RangeCase{15, 3, ""},
                                           RangeCase{-1, 2, std::nullopt}, RangeCase{0, -2, std::nullopt}));

TEST_F(FilesTest, WriteAtOverwritesAndFillsAGapWithZeros) {
    ASSERT_TRUE(Files::writeAt("w.bin", 0, bytesOf("abcd")));
    ASSERT_TRUE(Files::writeAt("w.bin", 1, bytesOf("X")));
    ASSERT_TRUE(Files::writeAt("w.bin", 6, bytesOf("YZ")));
    // Writing X at 1 turns "abcd" into "aXcd", and YZ at 6 leaves bytes 4 and 5 unwritten, which
    // read as zeros. The explicit length 8 is needed because the literal would otherwise end at
    // its first zero byte.
    EXPECT_EQ(Files::readAll("w.bin"), bytesOf(std::string_view("aXcd\0\0YZ", 8)));
    EXPECT_EQ(Files::length("w.bin"), 8);
}

TEST_F(FilesTest, AppendCreatesThenAdds) {
    ASSERT_TRUE(Files::append("cache.dat", bytesOf("one")));
    ASSERT_TRUE(Files::append("cache.dat", bytesOf("two")));
    EXPECT_EQ(Files::readText("cache.dat"), "onetwo");
}

TEST_F(FilesTest, OffsetsPastFourGibibytesWork) {
    // The offset does not fit in 32 bits; cut down to 32 it would become 5, and the length check
    // below would fail.
    const std::int64_t far = (std::int64_t{1} << 32) + 5; // sparse: nothing is written before it
    ASSERT_TRUE(Files::writeAt("big.dat", far, bytesOf("end")));
    EXPECT_EQ(Files::length("big.dat"), far + 3);
    // Starting one byte early takes in the last byte of the gap, which must read as zero, followed
    // by the three bytes written.
    EXPECT_EQ(Files::readRange("big.dat", far - 1, 0), bytesOf(std::string_view("\0end", 4)));
    ASSERT_TRUE(Files::append("big.dat", bytesOf("!")));
    EXPECT_EQ(Files::readRange("big.dat", far + 3, 1), bytesOf("!"));
}

// A file-size limit makes the write fail half way, as a full disk would.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. With the signal ignored, the oversized write
        // returns an error instead, so this has to come before the limit is set.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can
        // raise the soft one again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse: the limit goes back first, so the signal is still ignored for
    // as long as the lowered limit is in force.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(FilesTest, AFailedWriteWholeLeavesTheOldFileWhole) {
    ASSERT_TRUE(Files::writeWhole("cache.inf", std::string_view("old index")));
    LogCapture log;
    {
        // The 64 KiB of data cannot fit under 4096 bytes, so the write breaks off part way. The
        // limit covers the whole process, and the inner scope lifts it before the results are
        // checked.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(Files::writeWhole("cache.inf", Bytes(64 * 1024, 0x55)));
    }
    EXPECT_EQ(log.count(LogLevel::Error, "cannot write"), 1);
    EXPECT_EQ(Files::readText("cache.inf"), "old index");
    // The listing also shows that the failed write leaves no partial file next to the old one.
    EXPECT_EQ(Files::listDirectory("."), std::vector<std::string>{"cache.inf"});
}

class FilesRefusalTest : public FilesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FilesRefusalTest, PathsWithAParentStepAreRefused) {
    const char* path = GetParam();
    LogCapture log;
    EXPECT_FALSE(Files::writeWhole(path, std::string_view("x")));
    EXPECT_FALSE(Files::append(path, bytesOf("x")));
    EXPECT_FALSE(Files::writeAt(path, 0, bytesOf("x")));
    EXPECT_FALSE(Files::readAll(path).has_value());
    EXPECT_FALSE(Files::exists(path));
    EXPECT_FALSE(Files::createDirectories(path));
    EXPECT_FALSE(Files::remove(path));
    EXPECT_FALSE(Files::length(path).has_value());
    // Each of the eight calls above must log its own refusal, the query functions included.
    EXPECT_EQ(log.count(LogLevel::Error, "parent step refused"), 8);
    EXPECT_TRUE(Files::listDirectory(".").empty());
    // Looks beside the data folder, where "../atlas-escape" would have landed had the step been
    // followed.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(folder.path()).parent_path() / "atlas-escape"));
}

// "a/../b" would stay inside the folder and is refused all the same: the rule looks at the parent
// step, not at where the path ends up. The last entry applies it to an absolute path.
INSTANTIATE_TEST_SUITE_P(Paths, FilesRefusalTest,
                         ::testing::Values("../atlas-escape", "..", "a/../../atlas-escape", "a/../b",
                                           "/tmp/../tmp/atlas-escape"));

TEST_F(FilesTest, RemoveLengthAndListingReportMissingThings) {
    // "b" is written before "a" so that the listing below shows sorting by name and not order of
    // creation.
    ASSERT_TRUE(Files::writeWhole("d/b", std::string_view("2")));
    ASSERT_TRUE(Files::writeWhole("d/a", std::string_view("1")));
    ASSERT_TRUE(Files::createDirectories("d/c"));
    EXPECT_EQ(Files::listDirectory("d"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(Files::isFile("d/a"));
    EXPECT_FALSE(Files::isFile("d/c"));
    EXPECT_TRUE(Files::exists("d/c"));

    LogCapture log;
    EXPECT_TRUE(Files::remove("d/a"));
    EXPECT_FALSE(Files::remove("d/a"));
    EXPECT_FALSE(Files::remove("d")) << "not empty";
    EXPECT_FALSE(Files::length("d/a").has_value());
    EXPECT_FALSE(Files::length("d").has_value());
    EXPECT_FALSE(Files::readAll("d/a").has_value());
    EXPECT_TRUE(Files::listDirectory("nowhere").empty());
    // The six are the second remove of d/a, the remove of the non-empty d, both length calls, the
    // readAll and the listing of a missing folder.
    EXPECT_EQ(log.count(LogLevel::Error, ""), 6);

    EXPECT_TRUE(Files::removeAll("d"));
    EXPECT_FALSE(Files::exists("d"));
}

TEST_F(FilesTest, TheDataFolderPathIsMadeAbsolute) {
    atlas::test::TempDataFolder outer;
    platform::DataFolder::setPath(outer.path() + "/./inner/");
    // Both the "." step and the trailing slash are gone from the stored path.
    EXPECT_EQ(platform::DataFolder::path(), outer.path() + "/inner");
    EXPECT_EQ(platform::DataFolder::resolve("x/y")->string(), outer.path() + "/inner/x/y");
    LogCapture log;
    // An empty path is refused with an error, and the folder set before stays in force.
    platform::DataFolder::setPath("");
    EXPECT_EQ(platform::DataFolder::path(), outer.path() + "/inner");
    EXPECT_EQ(log.count(LogLevel::Error, "empty"), 1);
}

} // namespace

namespace {

TEST_F(FilesTest, ADataFolderIsMadeWhenMissingAndRefusedWhenItCannotBeUsed) {
    const std::string made = folder.file("new/data");
    // prepare returns nullopt on success and otherwise the reason as text. Missing parents are
    // created too, as "new" does not exist yet.
    EXPECT_EQ(platform::DataFolder::prepare(made), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(made));
    ASSERT_TRUE(Files::writeWhole(folder.file("plain.txt"), std::string_view("x")));
    EXPECT_EQ(platform::DataFolder::prepare(folder.file("plain.txt")), "is not a folder");
    // A plain file stands where a parent folder is needed, so creation fails; the text after the
    // prefix is left open and only the start is compared.
    const auto below = platform::DataFolder::prepare(folder.file("plain.txt/data"));
    ASSERT_TRUE(below.has_value());
    EXPECT_TRUE(below->starts_with("cannot be created: ")) << *below;
    // A folder that takes no new file whatever its permission bits say, for root too.
    const auto unwritable = platform::DataFolder::prepare("/proc/tty");
    ASSERT_TRUE(unwritable.has_value());
    EXPECT_TRUE(unwritable->starts_with("cannot be written: ")) << *unwritable;
    EXPECT_TRUE(std::filesystem::is_empty(made)) << "the probe leaves nothing behind";
}

} // namespace
