// Writing records: the five tries, a full disk, records cut short, the offline edition, and a
// data file that reaches 2 GiB.
#include "core/GV.h"
#include "net/CacheLib.h"
#include "platform/base/LocalClock.h"
#include "platform/base/LogCapture.h"
#include "platform/storage/Files.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"
#include "support/system/PackWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
namespace C = KES::CACHE_lib;
using atlas::test::Bytes;
using atlas::test::bytesOf;
using atlas::test::readFile;
using KES::ENLACER_lib::ATLAS_Instruction;
using KES::ENLACER_lib::ResourceInf;
using platform::LogLevel;

// A fixed time for the fake clock, so that ids and expiry values made from it can be repeated.
const std::int64_t kNow = platform::LocalClock::ticksFromDateTime({2024, 3, 1, 10, 0, 0});

// Fails the next `failures` appends; a failing append may first write half of its bytes, as a
// full disk does.
class FaultyDisk : public C::CacheFileSystem {
  public:
    // Counts down with each failing append. At zero the disk works again, so a test sets exactly
    // how many tries are lost.
    int failures = 0;
    bool writeHalfBeforeFailing = false;
    // Works once: writeAt clears it when it fails a record, so the next try goes through.
    bool failRecordWrites = false;

    bool append(std::string_view path, std::span<const std::uint8_t> data) override {
        if (failures <= 0) return CacheFileSystem::append(path, data);
        --failures;
        // The half really reaches the file although the call reports failure, so the next append
        // starts behind it. For ten bytes, five are left there.
        if (writeHalfBeforeFailing) CacheFileSystem::append(path, data.first(data.size() / 2));
        return false;
    }
    bool writeAt(std::string_view path, std::int64_t offset, std::span<const std::uint8_t> data) override {
        // Only writes of exactly 336 bytes, the size of one record, can be made to fail. Writes of
        // other sizes pass even while the flag is set.
        if (!failRecordWrites || data.size() != 336) return CacheFileSystem::writeAt(path, offset, data);
        failRecordWrites = false;
        CacheFileSystem::writeAt(path, offset, data.first(100));
        return false;
    }
};

// Runs the cache on a faulty disk and a fake clock inside a temporary data folder. The test and
// the cache share the disk object, so faults can be switched on between two writes.
class CacheWriteTest : public atlas::test::FreshGlobals {
  protected:
    void SetUp() override {
        FreshGlobals::SetUp();
        disk = std::make_shared<FaultyDisk>();
        C::SetFileSystem(disk);
        platform::LocalClock::setFake(kNow);
    }
    // Fills in only id, bytes and expiry. The other fields keep their defaults.
    static C::RewriteInfo Request(const std::string& id, const std::string& text) {
        C::RewriteInfo info;
        info.ITEM_ID = id;
        info.BytesToWrite = bytesOf(text);
        info.Expires = kNow;
        return info;
    }
    // Throws when the file does not exist, so it suits only files the test knows to be there. The
    // signed result can be compared with plain integer sums.
    std::int64_t size(const char* name) const {
        return static_cast<std::int64_t>(std::filesystem::file_size(folder.file(name)));
    }

    atlas::test::TempDataFolder folder;
    std::shared_ptr<FaultyDisk> disk;
};

// The counter is set to the number of appends that will fail. With 4, the fifth try succeeds and
// the log says "written on 5 try". With 5, all tries are used up and the payload is reported as
// not written. A first try that succeeds leaves no "written on" line.
TEST_F(CacheWriteTest, FailedTriesAreRetriedUpToFive) {
    struct Case {
        int failures;
        bool written;
    };
    const Case cases[] = {{0, true}, {1, true}, {4, true}, {5, false}};
    for (const Case& c : cases) {
        const std::string id = "f" + std::to_string(c.failures);
        disk->failures = c.failures;
        platform::LogCapture log;
        EXPECT_EQ(C::RewriteV4(Request(id, "payload")), c.written) << c.failures;
        EXPECT_EQ(log.count(LogLevel::Error, "RewriteV4 " + id + ": the payload was not appended"),
                  c.failures);
        const std::string tries = "File " + id + "  written on " + std::to_string(c.failures + 1) + " try";
        EXPECT_EQ(log.count(LogLevel::Error, tries), c.written && c.failures > 0 ? 1 : 0) << c.failures;
        EXPECT_EQ(log.count(LogLevel::Error, "File NOT written   " + id), c.written ? 0 : 1) << c.failures;
    }
    // Reads after a fresh index, so f5 must be absent from the files themselves and not just have
    // returned false.
    C::VolatilCache_Prepare();
    for (const Case& c : cases)
        EXPECT_EQ(C::ReadDataCache(ResourceInf("f" + std::to_string(c.failures))),
                  c.written ? std::optional(bytesOf("payload")) : std::nullopt);
}

TEST_F(CacheWriteTest, AFullDiskNeverLeavesARecordOverAHalfPayload) {
    disk->failures = 1;
    disk->writeHalfBeforeFailing = true;
    ASSERT_TRUE(C::RewriteV4(Request("big", "0123456789")));
    // 16 bytes of id, 5 left by the failed try and 10 from the good one. The record must therefore
    // point to byte 21, which the read below proves.
    EXPECT_EQ(size("cache.dat"), 16 + 5 + 10) << "the half copy stays unreferenced";
    C::VolatilCache_Prepare();
    EXPECT_EQ(C::ReadDataCache(ResourceInf("big")), bytesOf("0123456789"));
}

TEST_F(CacheWriteTest, ARecordCutShortIsOverwrittenByTheNext) {
    ASSERT_TRUE(C::RewriteV4(Request("a", "AAAA")));
    disk->failRecordWrites = true;
    ASSERT_TRUE(C::RewriteV4(Request("b", "BBBB")));
    // Record 0, a and b. The 100 bytes of the failed try must have been overwritten at the same
    // place, since a retry behind them would make the file longer.
    EXPECT_EQ(size("cache.inf"), 3 * 336);

    // A partial record left by a crash is ignored by the index and replaced by the next write.
    const Bytes junk(100, 0xAB);
    // The file is now 3 * 336 + 100 = 1108 bytes long.
    ASSERT_TRUE(platform::Files::append("cache.inf", junk));
    platform::LogCapture log;
    C::VolatilCache_Prepare();
    // Record 0 is counted too: three whole records, with the 100 spare bytes left out.
    EXPECT_EQ(C::Get_VolatilCacheCount(), 3u);
    ASSERT_TRUE(C::RewriteV4(Request("c", "CCCC")));
    EXPECT_EQ(log.count(LogLevel::Warning, "cache.inf ends in a partial record of 100 bytes"), 1);
    // The record for c goes to byte 1008, where the partial one began, and not to 1108. Otherwise
    // it and the records after it would be out of step with the 336-byte grid.
    EXPECT_EQ(size("cache.inf"), 4 * 336);
    C::VolatilCache_Prepare();
    for (const char* id : {"a", "b", "c"})
        EXPECT_EQ(C::ReadDataCache(ResourceInf(id)),
                  bytesOf(std::string(4, static_cast<char>(std::toupper(id[0])))))
            << id;
}

TEST_F(CacheWriteTest, NothingIsWrittenInTheOfflineEditionOrForAnEmptyId) {
    EXPECT_FALSE(C::RewriteV4(Request("", "x")));
    EXPECT_FALSE(C::WriteDataCache(ResourceInf(""), ATLAS_Instruction::DownloadPAG, bytesOf("x")));
    // The refusal must come before the files are created, so a rejected write leaves no empty pair
    // behind.
    EXPECT_FALSE(std::filesystem::exists(folder.file("cache.inf")));
    // Set only now, so that the refusals above are due to the empty id alone.
    KES::GV::get().OFFMODE.offline = true;
    EXPECT_FALSE(C::WriteDataCache(ResourceInf("a"), ATLAS_Instruction::DownloadPAG, bytesOf("x")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("cache.inf")));
}

// A write whose record is already held reports success without adding anything. The third call
// gives no hash and still counts as held.
TEST_F(CacheWriteTest, AHeldRecordIsNotWrittenAgainUnlessItIsBroken) {
    const ResourceInf ri("m", "h", false, {});
    ASSERT_TRUE(C::WriteDataCache(ri, ATLAS_Instruction::DownloadMESH, bytesOf("mesh")));
    ASSERT_TRUE(C::WriteDataCache(ri, ATLAS_Instruction::DownloadMESH, bytesOf("mesh")));
    ASSERT_TRUE(C::WriteDataCache(ResourceInf("m"), ATLAS_Instruction::DownloadMESH, bytesOf("mesh")));
    EXPECT_EQ(size("cache.inf"), 2 * 336) << "same version and hash: held";

    // Cut the data file inside the payload: the record is no longer usable and is replaced.
    std::filesystem::resize_file(folder.file("cache.dat"), 18);
    ASSERT_TRUE(C::WriteDataCache(ri, ATLAS_Instruction::DownloadMESH, bytesOf("mesh")));
    EXPECT_EQ(size("cache.inf"), 3 * 336);
    C::VolatilCache_Prepare();
    // If the new payload follows at byte 18, the old range from 16 to 20 is inside the file again
    // and reads "meme". Getting "mesh" shows that the replacement is the record in use.
    EXPECT_EQ(C::ReadDataCache(ri), bytesOf("mesh"));
}

TEST_F(CacheWriteTest, AMissingOrForeignDataFileStartsBothFilesAfresh) {
    for (const char* damage : {"missing", "foreign"}) {
        ASSERT_TRUE(C::RewriteV4(Request("a", "AAAA")));
        C::VolatilCache_Prepare();
        ASSERT_TRUE(C::IsOnCache(ResourceInf("a")));
        if (std::string(damage) == "missing")
            std::filesystem::remove(folder.file("cache.dat"));
        else
            atlas::test::writeFile(folder.file("cache.dat"), Bytes(40, 7));
        // An index without its matching data file must come out empty, even though cache.inf still
        // holds a whole record for a.
        C::VolatilCache_Prepare();
        EXPECT_EQ(C::Get_VolatilCacheCount(), 0u) << damage;
        EXPECT_FALSE(C::ReadDataCache(ResourceInf("a"))) << damage;

        // Moves the clock so that the new pair gets its id from a later time than the old one.
        platform::LocalClock::advanceFake(1);
        ASSERT_TRUE(C::RewriteV4(Request("b", "BB")));
        EXPECT_EQ(size("cache.inf"), 2 * 336) << damage;
        // The data file must hold exactly the new id and "BB", 18 bytes. Anything left of the 40
        // foreign bytes would show here.
        EXPECT_EQ(readFile(folder.file("cache.dat")), [] {
            Bytes d = atlas::test::cacheIdAt(platform::LocalClock::nowTicks());
            d.push_back('B');
            d.push_back('B');
            return d;
        }()) << damage;
        // Takes away half of the pair, so the next round does not find the record of b.
        std::filesystem::remove(folder.file("cache.inf"));
    }
}

TEST_F(CacheWriteTest, WritesWaitWhileTheFilesAreReplaced) {
    C::replacing = true;
    platform::LogCapture log;
    EXPECT_FALSE(C::RewriteV4(Request("a", "A")));
    EXPECT_EQ(log.count(LogLevel::Warning, "Cache files are being replaced: a not written"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.file("cache.inf")));
}

// Offsets are read with 64 bits, and the data file never passes 2 GiB: a full cache starts
// afresh. The files are sparse, so this takes no disk space.
TEST_F(CacheWriteTest, TheDataFileStaysBelow2GiB) {
    ASSERT_TRUE(C::RewriteV4(Request("old", "OLD")));
    // Ten bytes below the limit, so the ten-byte payload ends exactly on it. This checks that the
    // limit itself is still allowed.
    const std::int64_t nearFull = C::MaxDataFileBytes - 10;
    std::filesystem::resize_file(folder.file("cache.dat"), static_cast<std::uintmax_t>(nearFull));
    ASSERT_TRUE(C::RewriteV4(Request("fits", "0123456789")));
    EXPECT_EQ(size("cache.dat"), C::MaxDataFileBytes);
    C::VolatilCache_Prepare();
    EXPECT_EQ(C::ReadDataCache(ResourceInf("fits")), bytesOf("0123456789"));

    platform::LogCapture log;
    ASSERT_TRUE(C::RewriteV4(Request("next", "N")));
    EXPECT_EQ(log.count(LogLevel::Warning, "cache.dat would pass 2 GiB"), 1);
    // The file has started again: 16 bytes of id and the single byte "N". The earlier records are
    // gone with it, as the check on "old" confirms.
    EXPECT_EQ(size("cache.dat"), 17);
    C::VolatilCache_Prepare();
    EXPECT_FALSE(C::IsOnCache(ResourceInf("old")));
    EXPECT_EQ(C::ReadDataCache(ResourceInf("next")), bytesOf("N"));
}

TEST_F(CacheWriteTest, AStartPast4GiBReadsTheRightBytes) {
    atlas::test::CachePairBuilder pair;
    // This is 4,294,967,312. Cut down to 32 bits it becomes 16, where the payload of "near" lies,
    // so a narrowed offset would return "NEA" instead of "FAR".
    const std::uint64_t start = (std::uint64_t{1} << 32) + 16;
    pair.addRecord(
        atlas::test::cacheRecord(atlas::test::md5Of("far"), "cd:1,cwv:2.0.0.00,dh:,x:1", start, 3));
    pair.add("near", bytesOf("NEAR"), 1, "2.0.0.00");
    atlas::test::writeFile(folder.file("cache.inf"), pair.inf);
    atlas::test::writeFile(folder.file("cache.dat"), pair.dat);
    // Writes far behind the end of the small file, which leaves a gap of more than 4 GiB between
    // the two payloads.
    ASSERT_TRUE(platform::Files::writeAt("cache.dat", static_cast<std::int64_t>(start), bytesOf("FAR")));
    C::VolatilCache_Prepare();
    EXPECT_EQ(C::ReadDataCache(ResourceInf("far")), bytesOf("FAR"));
    EXPECT_EQ(C::ReadDataCache(ResourceInf("near")), bytesOf("NEAR"));
}

} // namespace
