// Deletion, update dates, emptying, replacement from downloaded files and the folder check.
#include "core/EncBase64.h"
#include "core/GV.h"
#include "net/CacheFileSystem.h"
#include "net/CacheLib.h"
#include "platform/base/LocalClock.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/Scene.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"
#include "support/system/PackWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
namespace C = KES::CACHE_lib;
using atlas::test::Bytes;
using atlas::test::bytesOf;
using atlas::test::CachePairBuilder;
using atlas::test::md5Of;
using atlas::test::readFile;
using atlas::test::writeFile;
using KES::ENLACER_lib::ATLAS_Instruction;
using KES::ENLACER_lib::ResourceInf;
using platform::LogLevel;

const std::int64_t kNow = platform::LocalClock::ticksFromDateTime({2024, 3, 1, 10, 0, 0});
constexpr const char* kVersion = "2.0.0.00";

// Adds nothing to Component; it exists so that a scene object can run the replacement routine.
class Host : public platform::Component {};

// Counts the reads of the whole of cache.inf.
class CountingDisk : public C::CacheFileSystem {
  public:
    int wholeInfReads = 0;
    std::optional<Bytes> read(std::string_view path, std::int64_t offset, std::int64_t count) override {
        // Offset 0 with count 0 is the request for the whole file. A read of one record, such as
        // offset 336 and count 336, isn't counted.
        if (path.ends_with("cache.inf") && offset == 0 && count == 0) ++wholeInfReads;
        return CacheFileSystem::read(path, offset, count);
    }
};

class CacheMaintenanceTest : public atlas::test::FreshGlobals {
  protected:
    void SetUp() override {
        FreshGlobals::SetUp();
        platform::LocalClock::setFake(kNow);
    }
    void install(const CachePairBuilder& pair) {
        writeFile(folder.file("cache.inf"), pair.inf);
        writeFile(folder.file("cache.dat"), pair.dat);
    }
    // Reads the key from disk on every call, so it shows what was written and not what the index
    // holds. Record 3 gives bytes 1008 to 1023. The file must contain the record, as the range
    // isn't checked.
    Bytes keyAt(std::size_t record) const {
        const Bytes inf = readFile(folder.file("cache.inf"));
        return Bytes(inf.begin() + static_cast<long>(record * 336),
                     inf.begin() + static_cast<long>(record * 336 + 16));
    }
    atlas::test::TempDataFolder folder;
};

TEST_F(CacheMaintenanceTest, DeletingTombstonesEveryLiveRecordAndDropsTheIndexEntry) {
    // The item lies in records 1 and 3 with another between them, so deletion has to go on past
    // the first match and leave record 2 alone.
    CachePairBuilder pair;
    pair.add("twice", bytesOf("1"), kNow, kVersion);
    pair.add("other", bytesOf("2"), kNow, kVersion);
    pair.add("twice", bytesOf("3"), kNow, kVersion);
    install(pair);
    C::VolatilCache_Prepare();
    ASSERT_TRUE(C::IsOnCache(ResourceInf("twice")));
    platform::LogCapture log;
    EXPECT_TRUE(C::DeleteResource(ResourceInf("twice")));
    EXPECT_FALSE(C::IsOnCache(ResourceInf("twice")));
    // Deleting overwrites the key with the MD5 of empty text. The record keeps its place, so the
    // positions of those behind it don't move.
    EXPECT_EQ(keyAt(1), md5Of(""));
    EXPECT_EQ(keyAt(2), md5Of("other"));
    EXPECT_EQ(keyAt(3), md5Of(""));
    const std::string tomb = KES::ENC_lib::Base64Encode(md5Of(""));
    const std::string old = KES::ENC_lib::Base64Encode(md5Of("twice"));
    EXPECT_EQ(log.count(LogLevel::Warning, "Deleted from  VOLATIL cache: twice"), 1);
    // Logged once for each of the two records, at 336 and 1008.
    EXPECT_EQ(log.count(LogLevel::Warning, "New hash       " + tomb + "     " + tomb), 2);
    EXPECT_EQ(log.count(LogLevel::Warning, "Deleted from  FILE cache: twice       " + old + "       336"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "Deleted from  FILE cache: twice       " + old + "       1008"),
              1);
    // After each deletion the item is looked up again: the first time this finds the copy at 1008,
    // the second time nothing is left and the position is -1.
    EXPECT_EQ(log.count(LogLevel::Message, "NEW EXTRACTED: twice       " + old + "    1008"), 1);
    EXPECT_EQ(log.count(LogLevel::Message, "NEW EXTRACTED: twice       AAAAAAAAAAAAAAAAAAAAAA==    -1"), 1);
    // Building anew from the file shows that the deletion is on disk and wasn't just a dropped
    // index entry.
    C::VolatilCache_Prepare();
    EXPECT_FALSE(C::IsOnCache(ResourceInf("twice")));
    EXPECT_TRUE(C::IsOnCache(ResourceInf("other")));
}

TEST_F(CacheMaintenanceTest, DeletionTombstonesEveryLiveRecordOfTheItem) {
    CachePairBuilder pair;
    for (int i = 0; i < 6; ++i)
        pair.add("many", bytesOf("m"), kNow, kVersion);
    pair.add("other", bytesOf("o"), kNow, kVersion);
    install(pair);
    const auto disk = std::make_shared<CountingDisk>();
    // Set after the files are installed. No index is built in this test, so deletion must find its
    // records in the file itself.
    C::SetFileSystem(disk);
    EXPECT_TRUE(C::DeleteResource(ResourceInf("many")));
    for (std::size_t r = 1; r <= 6; ++r)
        EXPECT_EQ(keyAt(r), md5Of("")) << r;
    EXPECT_EQ(keyAt(7), md5Of("other"));
    // One pass over the records, however many copies there are.
    EXPECT_EQ(disk->wholeInfReads, 1);
}

TEST_F(CacheMaintenanceTest, RecordZeroIsNeverTakenForAnItem) {
    ASSERT_TRUE(C::CrearArchivosCahe(C::InfPath(), C::DatPath()));
    // Built from the pinned clock, which also determines the cache id in record 0, so a search
    // that included record 0 could take it for this item.
    const std::string idItem = "KestrovaCacheID" + std::to_string(kNow);
    EXPECT_FALSE(C::ExtractFileState(ResourceInf(idItem)).found);
    // Deleting an item that isn't there still returns true; what matters is that the key of record
    // 0 is unchanged.
    EXPECT_TRUE(C::DeleteResource(ResourceInf(idItem)));
    EXPECT_EQ(keyAt(0), atlas::test::cacheIdAt(kNow));
}

TEST_F(CacheMaintenanceTest, UpdateDates) {
    struct Case {
        const char* what;
        std::int64_t updateDate;
        bool deleted;
        const char* log;
    };
    // An item is dropped only when the update date is later than its creation date. One tick
    // either side of kNow tests the edge, and an equal date keeps the item.
    const Case cases[] = {{"equal", kNow, false, "Item not updated:"},
                          {"earlier", kNow - 1, false, "Item not updated:"},
                          {"later", kNow + 1, true, "Updating...:"}};
    for (const Case& c : cases) {
        // Every case writes the files afresh and rebuilds the index, so none depends on what an
        // earlier one deleted.
        CachePairBuilder pair;
        pair.add("u", bytesOf("U"), kNow, kVersion);
        install(pair);
        C::VolatilCache_Prepare();
        platform::LogCapture log;
        C::CheckUpdateState(ResourceInf("u"), c.updateDate);
        EXPECT_EQ(log.count(LogLevel::Message, std::string(c.log) + "u   " + std::to_string(kNow) + "   " +
                                                   std::to_string(c.updateDate)),
                  1)
            << c.what;
        EXPECT_EQ(!C::IsOnCache(ResourceInf("u")), c.deleted) << c.what;
        // Checked on disk as well as in the index, since the two are changed separately.
        EXPECT_EQ(keyAt(1) == md5Of(""), c.deleted) << c.what;
    }
    platform::LogCapture log;
    // The date would call for an update, but without a stored record there is nothing to compare,
    // so not even the "not updated" line appears.
    C::CheckUpdateState(ResourceInf("absent"), kNow + 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CacheMaintenanceTest, EmptyingDeletesBothFilesAndTheNextWriteStartsAfresh) {
    ASSERT_TRUE(C::WriteDataCache(ResourceInf("a"), ATLAS_Instruction::DownloadPAG, bytesOf("A")));
    C::VolatilCache_Prepare();
    ASSERT_TRUE(C::EmptyCache());
    EXPECT_FALSE(std::filesystem::exists(folder.file("cache.inf")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("cache.dat")));
    // Emptying leaves the index ready with no entries, so lookups go on as plain misses without
    // another build.
    EXPECT_TRUE(C::VolatilCache_IsReady);
    EXPECT_EQ(C::Get_VolatilCacheCount(), 0u);
    EXPECT_FALSE(C::IsOnCache(ResourceInf("a")));
    ASSERT_TRUE(C::WriteDataCache(ResourceInf("b"), ATLAS_Instruction::DownloadPAG, bytesOf("B")));
    // Two records of 336 bytes: a new record 0 and the one for b. The data file has its 16 bytes
    // of cache id and then the single byte of payload.
    EXPECT_EQ(std::filesystem::file_size(folder.file("cache.inf")), 672u);
    EXPECT_EQ(std::filesystem::file_size(folder.file("cache.dat")), 17u);
}

TEST_F(CacheMaintenanceTest, TheFolderCheckRunsOncePerRun) {
    // The fixture has already made the folder, so it is removed to force the creation path.
    std::filesystem::remove_all(folder.path());
    platform::LogCapture log;
    C::CheckDirectoryIntegrityV4();
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
    EXPECT_EQ(log.count(LogLevel::Message, "CheckDirectoryIntegrityV4 EXIST False"), 1);
    EXPECT_EQ(log.count(LogLevel::Message, "Creating FOLDER "), 1);
    // The folder exists by now, yet the call logs nothing at all: the check itself is skipped, not
    // just the creation.
    C::CheckDirectoryIntegrityV4();
    EXPECT_EQ(log.count(LogLevel::Message, "CheckDirectoryIntegrityV4 "), 2)
        << "both lines of the first call only";
}

class CacheReplacementTest : public CacheMaintenanceTest {
  protected:
    void SetUp() override {
        CacheMaintenanceTest::SetUp();
        host = platform::Scene::current().createObject("HOST")->addComponent<Host>();
        // Gives every test a local cache with one hit, which a refused replacement must preserve.
        ASSERT_TRUE(C::WriteDataCache(ResourceInf("local"), ATLAS_Instruction::DownloadPAG, bytesOf("L")));
        C::VolatilCache_Prepare();
        // Copies of both files as they were before the replacement, compared byte for byte
        // afterwards.
        local = {readFile(folder.file("cache.inf")), readFile(folder.file("cache.dat"))};
    }
    // Runs the replacement to its end; the number of frames it took.
    int replace(const Bytes& inf, const Bytes& dat) {
        auto routine = host->startRoutine(C::SustituirCache_CORR(inf, dat));
        int frames = 0;
        // The routine advances only as frames run. The limit of 20 turns one that never ends into
        // a failed check instead of a hang.
        while (!routine.done() && frames < 20) {
            atlas::test::runFrames(1);
            ++frames;
        }
        EXPECT_TRUE(routine.done());
        return frames;
    }
    std::shared_ptr<Host> host;
    std::pair<Bytes, Bytes> local;
};

TEST_F(CacheReplacementTest, MatchingFilesReplaceTheCache) {
    CachePairBuilder remote(99);
    remote.add("remote", bytesOf("R"), kNow, kVersion);
    // The work is spread over at least three frames, which the stopped replacement below relies on
    // to catch it halfway.
    EXPECT_GE(replace(remote.inf, remote.dat), 3);
    EXPECT_EQ(readFile(folder.file("cache.inf")), remote.inf);
    EXPECT_EQ(readFile(folder.file("cache.dat")), remote.dat);
    EXPECT_FALSE(C::replacing);
    // The test doesn't build the index itself, so the new id and the readable remote item show
    // that the replacement did so before it finished.
    EXPECT_EQ(C::Get_CacheIDHash(), KES::ENC_lib::Base64Encode(remote.cacheId));
    EXPECT_EQ(C::ReadDataCache(ResourceInf("remote")), bytesOf("R"));
    EXPECT_FALSE(C::IsOnCache(ResourceInf("local")));
}

TEST_F(CacheReplacementTest, FilesThatDoNotMatchAreRefused) {
    struct Case {
        const char* what;
        int differing;
        std::size_t infSize, datSize;
        int idErrors;
    };
    // Sizes 336 and 16 are the smallest pair that can be compared: one index record and one cache
    // id. A byte less in either file is refused without comparing ids, so those cases expect no id
    // error.
    const Case cases[] = {{"ids differ in 3 places", 3, 336, 16, 3},
                          {"index too short", 0, 335, 16, 0},
                          {"data too short", 0, 336, 15, 0}};
    for (const Case& c : cases) {
        CachePairBuilder remote(99);
        Bytes inf = remote.inf, dat = remote.dat;
        // Flips bytes 0, 5 and 10, all within the 16-byte id at the head of the data file. XOR
        // with 0xFF always changes a byte, and one error is logged per differing byte, hence
        // three.
        for (int i = 0; i < c.differing; ++i)
            dat[static_cast<std::size_t>(i * 5)] ^= 0xFF;
        inf.resize(c.infSize);
        dat.resize(c.datSize);
        platform::LogCapture log;
        replace(inf, dat);
        EXPECT_EQ(log.count(LogLevel::Error, "Error: Identificar HASH de los archivos no coinciden"),
                  c.idErrors)
            << c.what;
        EXPECT_EQ(readFile(folder.file("cache.inf")), local.first) << c.what;
        EXPECT_EQ(readFile(folder.file("cache.dat")), local.second) << c.what;
        // The index must survive the refusal too, not just the files. All the cases run against
        // the same local cache.
        EXPECT_TRUE(C::IsOnCache(ResourceInf("local"))) << c.what;
    }
}

TEST_F(CacheReplacementTest, AStoppedReplacementLetsWritesGoOn) {
    CachePairBuilder remote(99);
    host->startRoutine(C::SustituirCache_CORR(remote.inf, remote.dat));
    // Two frames start the replacement without finishing it, so the flag is still set and writes
    // are turned away.
    atlas::test::runFrames(2);
    EXPECT_TRUE(C::replacing);
    EXPECT_FALSE(C::RewriteV4(C::RewriteInfo{"w", "", bytesOf("W"), 0, 1}));
    // Stopping drops the routine before it reaches its end, so the flag has to be cleared as the
    // routine is torn down. If it stayed set, later writes would go on being refused.
    host->stopAllRoutines();
    EXPECT_FALSE(C::replacing);
    EXPECT_TRUE(C::RewriteV4(C::RewriteInfo{"w", "", bytesOf("W"), 0, 1}));
}

} // namespace
