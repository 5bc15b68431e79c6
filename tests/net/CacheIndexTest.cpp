// The index of cache.inf built at start and the hit rules: version, data hash, readiness.
#include "core/EncBase64.h"
#include "core/GV.h"
#include "net/CacheLib.h"
#include "platform/base/LocalClock.h"
#include "platform/base/LogCapture.h"
#include "platform/system/SystemInfo.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"
#include "support/system/PackWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {
namespace C = KES::CACHE_lib;
using atlas::test::Bytes;
using atlas::test::bytesOf;
using atlas::test::CachePairBuilder;
using atlas::test::writeFile;
using KES::ENLACER_lib::ATLAS_Instruction;
using KES::ENLACER_lib::ResourceInf;
using platform::LogLevel;

// Ticks of 100 nanoseconds: 86,400 seconds times 10,000,000.
constexpr std::int64_t kDay = 864000000000LL;
const std::int64_t kNow = platform::LocalClock::ticksFromDateTime({2024, 3, 1, 10, 0, 0});
// Must equal the current version that the fixture starts with, since a record is a hit only when
// its version is the same text.
constexpr const char* kVersion = "2.0.0.00";

// An empty hash asks for the item whatever data hash is stored; a non-empty one must match
// exactly.
ResourceInf Ask(const std::string& id, const std::string& hash = "") {
    return ResourceInf(id, hash, false, {});
}

class CacheIndexTest : public atlas::test::FreshGlobals {
  protected:
    // With the clock pinned, ages and fallback dates can be compared to the exact tick.
    void SetUp() override {
        FreshGlobals::SetUp();
        platform::LocalClock::setFake(kNow);
    }
    // Puts both files on disk but leaves the index alone. Call it before VolatilCache_Prepare,
    // which is what takes records into the index.
    void install(const CachePairBuilder& pair) {
        writeFile(folder.file("cache.inf"), pair.inf);
        writeFile(folder.file("cache.dat"), pair.dat);
    }
    atlas::test::TempDataFolder folder;
};

TEST_F(CacheIndexTest, TheBuildIndexesEveryLiveRecordAndLogs) {
    CachePairBuilder pair(77);
    pair.add("a", bytesOf("AAA"), kNow, kVersion);
    pair.add("b", bytesOf("BB"), kNow, kVersion);
    // A record whose key is the MD5 of empty text is a deleted one. The build must pass over it:
    // the file holds four records and the index ends up with three entries.
    pair.addRecord(atlas::test::cacheRecord(atlas::test::md5Of(""), "cd:1", 16, 3));
    install(pair);
    // Capturing starts after the files are written, so the counts below concern the build alone.
    platform::LogCapture log;
    EXPECT_FALSE(C::VolatilCache_IsReady);
    C::VolatilCache_Prepare();
    EXPECT_TRUE(C::VolatilCache_IsReady);
    const std::string id = KES::ENC_lib::Base64Encode(pair.cacheId);
    // The id in the builder's files comes back in base64, and the same text is the key under which
    // record 0 is indexed.
    EXPECT_EQ(C::Get_CacheIDHash(), id);
    EXPECT_EQ(C::Get_VolatilCacheCount(), 3u) << "record 0 and the two live records";
    EXPECT_TRUE(C::VolatilCache.contains(id));
    EXPECT_EQ(log.count(LogLevel::Message, "VolatilCache_Prepare"), 1);
    EXPECT_EQ(log.count(LogLevel::Message, "CacheID hash: " + id), 1);
    EXPECT_EQ(log.count(LogLevel::Message, "VolatilCache Size: 3"), 1);
    EXPECT_EQ(C::ReadDataCache(Ask("a")), bytesOf("AAA"));
    EXPECT_EQ(C::ReadDataCache(Ask("b")), bytesOf("BB"));
    const C::State a = C::ExtractVolatileState(Ask("a"));
    EXPECT_TRUE(a.found);
    // Records are 336 bytes long and record 0 takes the first 336, so the first item begins at
    // 336.
    EXPECT_EQ(a.header.position, 336);
    EXPECT_EQ(a.CreationDate, kNow);
}

TEST_F(CacheIndexTest, HitRules) {
    struct Case {
        const char* what;
        std::string storedVersion, storedHash, askedHash;
        std::int64_t age;
        bool hit;
    };
    const Case cases[] = {
        {"same version and hash", kVersion, "h1", "h1", 0, true},
        {"empty asked hash takes any", kVersion, "h1", "", 0, true},
        {"empty stored hash, empty asked", kVersion, "", "", 0, true},
        {"other hash", kVersion, "h1", "h2", 0, false},
        {"empty stored hash, hash asked", kVersion, "", "h2", 0, false},
        {"other version", "1.9.0.00", "h1", "h1", 0, false},
        {"version prefix", "2.0.0.0", "h1", "", 0, false},
        {"written 61 days ago, expired", kVersion, "h1", "h1", 61 * kDay, true},
    };
    CachePairBuilder pair;
    int n = 0;
    // All the cases share one cache as item0 to item7. The payload is the text of the case, so a
    // read that returned another item's bytes would fail as well.
    for (const Case& c : cases)
        pair.add("item" + std::to_string(n++), bytesOf(c.what), kNow - c.age, c.storedVersion, c.storedHash);
    install(pair);
    C::VolatilCache_Prepare();
    // The count restarts so that the second loop rebuilds the same names in the same order.
    n = 0;
    for (const Case& c : cases) {
        const ResourceInf ri = Ask("item" + std::to_string(n++), c.askedHash);
        EXPECT_EQ(C::IsOnCache(ri).has_value(), c.hit) << c.what;
        // The read must follow the same rules as IsOnCache: a miss is nullopt, not an empty
        // payload.
        EXPECT_EQ(C::ReadDataCache(ri), c.hit ? std::optional(bytesOf(c.what)) : std::nullopt) << c.what;
    }
    EXPECT_FALSE(C::IsOnCache(Ask("never stored")));
}

TEST_F(CacheIndexTest, AChangeOfVersionTurnsEveryRecordIntoAMiss) {
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(C::WriteDataCache(Ask("r" + std::to_string(i), "h"), ATLAS_Instruction::DownloadMESH,
                                      bytesOf("x")));
    // Writes don't enter the index by themselves, so without this build the lookups below would
    // miss for the wrong reason.
    C::VolatilCache_Prepare();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(C::IsOnCache(Ask("r" + std::to_string(i))));
    // The index isn't rebuilt here, so the misses that follow show that the version is compared at
    // lookup and not fixed when the index was built.
    KES::GV::get().SOFTWARE.CurrentVersion = "2.0.0.01";
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(C::IsOnCache(Ask("r" + std::to_string(i)))) << i;
    // Building again doesn't bring the records back, since their stored version is still the old
    // one.
    C::VolatilCache_Prepare();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(C::ReadDataCache(Ask("r" + std::to_string(i)))) << i;
}

TEST_F(CacheIndexTest, AWriteIsAHitOnlyAfterTheNextBuild) {
    ASSERT_TRUE(C::WriteDataCache(Ask("p"), ATLAS_Instruction::DownloadPAG, bytesOf("v1")));
    C::VolatilCache_Prepare();
    ASSERT_EQ(C::ReadDataCache(Ask("p")), bytesOf("v1"));
    // Writing over an indexed item takes away its old hit at once, while the new record waits for
    // a build. Until then the item has neither payload.
    ASSERT_TRUE(C::WriteDataCache(Ask("p", "new"), ATLAS_Instruction::DownloadPAG, bytesOf("v2")));
    EXPECT_FALSE(C::IsOnCache(Ask("p"))) << "the new version is a miss for the rest of the run";
    C::VolatilCache_Prepare();
    EXPECT_EQ(C::ReadDataCache(Ask("p")), bytesOf("v2"));
}

// The build keeps the earlier record and logs one error for the later one, starting with its key
// in base64. The later payload stays in the data file but can't be reached through the index.
TEST_F(CacheIndexTest, TheFirstRecordOfAKeyWins) {
    CachePairBuilder pair;
    pair.add("dup", bytesOf("first"), kNow, kVersion);
    pair.add("dup", bytesOf("second"), kNow, kVersion);
    install(pair);
    platform::LogCapture log;
    C::VolatilCache_Prepare();
    EXPECT_EQ(log.count(LogLevel::Error, KES::ENC_lib::Base64Encode(atlas::test::md5Of("dup")) + "    "), 1);
    EXPECT_EQ(C::ReadDataCache(Ask("dup")), bytesOf("first"));
}

// The files hold the item, but lookups go through the index, which is still empty. The state
// returned is the not-found one: position -1, no version, and a creation date 2500 days before the
// pinned clock.
TEST_F(CacheIndexTest, BeforeTheBuildNothingIsFound) {
    CachePairBuilder pair;
    pair.add("a", bytesOf("A"), kNow, kVersion);
    install(pair);
    const C::State state = C::ExtractVolatileState(Ask("a"));
    EXPECT_FALSE(state.found);
    EXPECT_EQ(state.header.position, -1);
    EXPECT_EQ(state.CurrentFileVersion, "");
    EXPECT_EQ(state.CreationDate, kNow - 2500 * kDay);
    EXPECT_FALSE(C::IsOnCache(Ask("a")));
}

TEST_F(CacheIndexTest, AnIdWithoutAPlainNumberCountsAs2500DaysOld) {
    CachePairBuilder pair;
    // The cd: value isn't a number, so the text is kept as it stands and the date falls back to
    // 2500 days ago. The item is still a hit because its version matches and age isn't part of the
    // rule.
    pair.add("odd", bytesOf("A"), "cd:yesterday,cwv:2.0.0.00,dh:,x:0");
    install(pair);
    C::VolatilCache_Prepare();
    const C::State state = C::ExtractVolatileState(Ask("odd"));
    EXPECT_EQ(state.CurrentFileCreation, "yesterday");
    EXPECT_EQ(state.CreationDate, kNow - 2500 * kDay);
    EXPECT_TRUE(C::IsOnCache(Ask("odd")));
}

TEST_F(CacheIndexTest, AWebPageHasNoDiskCache) {
    CachePairBuilder pair;
    pair.add("a", bytesOf("A"), kNow, kVersion);
    install(pair);
    // Switched after the files are in place, so the misses come from the platform and not from an
    // empty folder.
    platform::SystemInfo::setPlatform(platform::PlatformKind::WebPage);
    EXPECT_FALSE(C::SuitablePlatform());
    // The build still marks the index ready, so code waiting for readiness goes on. It indexes
    // nothing, not even record 0.
    C::VolatilCache_Prepare();
    EXPECT_TRUE(C::VolatilCache_IsReady);
    EXPECT_EQ(C::Get_VolatilCacheCount(), 0u);
    EXPECT_FALSE(C::IsOnCache(Ask("a")));
    EXPECT_FALSE(C::WriteDataCache(Ask("b"), ATLAS_Instruction::DownloadPAG, bytesOf("B")));
    // The refused write must leave the index file at its old length.
    EXPECT_EQ(std::filesystem::file_size(folder.file("cache.inf")), pair.inf.size());
}

TEST_F(CacheIndexTest, PlatformsWithADiskCache) {
    using platform::PlatformKind;
    const std::pair<PlatformKind, bool> cases[] = {{PlatformKind::LinuxDesktop, true},
                                                   {PlatformKind::Android, true},
                                                   {PlatformKind::IPhone, true},
                                                   {PlatformKind::Editor, true},
                                                   {PlatformKind::WebPage, false}};
    // The platform is looked up at every call, so one test can switch through the kinds without
    // building anything.
    for (const auto& [kind, suitable] : cases) {
        platform::SystemInfo::setPlatform(kind);
        EXPECT_EQ(C::SuitablePlatform(), suitable) << platform::platformKindName(kind);
    }
}

TEST_F(CacheIndexTest, AnEmptyPayloadIsAHitWithNoBytes) {
    ASSERT_TRUE(C::WriteDataCache(Ask("empty"), ATLAS_Instruction::DownloadPAG, Bytes{}));
    C::VolatilCache_Prepare();
    // The result is an optional holding zero bytes. A miss would be nullopt, which doesn't compare
    // equal to an empty Bytes.
    EXPECT_EQ(C::ReadDataCache(Ask("empty")), Bytes{});
}

// A cache longer than the build reads at once: every record, wherever it lies, is read back as
// its bytes say, the first record of a key wins and the later ones are logged in file order.
TEST_F(CacheIndexTest, ALongCacheReadsBackEveryRecordAsStored) {
    CachePairBuilder pair;
    std::vector<std::string> ids;
    std::vector<std::int64_t> positions;
    // Notes where the record will begin before the builder appends it, as the size of the index so
    // far is its offset. ids and positions stay in step, so entry r of both describes the same
    // record.
    auto add = [&](const std::string& id, const std::string& info) {
        positions.push_back(static_cast<std::int64_t>(pair.inf.size()));
        ids.push_back(id);
        pair.add(id, bytesOf("p" + id), info);
    };
    // With record 0, the two repeated ids and the deleted record this makes 4404 records, or
    // 1,479,744 bytes of index.
    for (int i = 0; i < 4400; ++i) {
        const std::string id = "i" + std::to_string(i);
        // The hash survives only where none of the replacements below applies: i = 7 keeps h7,
        // while i = 77 loses it to the text for multiples of 11.
        const std::string hash = i % 7 == 0 ? "h" + std::to_string(i) : "";
        std::string info = C::ResourceInfoText(kNow - i, kVersion, hash, kNow);
        // The last matching condition wins. Multiples of 11 get a non-ASCII version and so are
        // misses, multiples of 13 end right after dh:, and multiples of 17 have no dh: at all and
        // 260 characters of text. For i = 143, which is 11 times 13, the second form stays.
        if (i % 11 == 0) info = "cd:" + std::to_string(i) + ",cwv:\xC3\xA9" + std::to_string(i) + ",dh:,x:1";
        if (i % 13 == 0) info = "cd:" + std::to_string(i) + ",cwv:" + kVersion + ",dh:";
        if (i % 17 == 0) info = "cd:1,cwv:" + std::string(kVersion) + ",x:" + std::string(240, 'y');
        // The repeats lie far from their first records, i5 near the start and i2200 in the middle,
        // so the build must recognise a key it met long before.
        if (i == 2100) add("i5", C::ResourceInfoText(1, kVersion, "", 1));
        if (i == 4300) add("i2200", C::ResourceInfoText(1, kVersion, "", 1));
        // Added straight to the builder, past the lambda, because a deleted record can't be asked
        // for by id and has no place in ids.
        if (i == 3000) pair.addRecord(atlas::test::cacheRecord(atlas::test::md5Of(""), "cd:1", 16, 3));
        add(id, info);
    }
    install(pair);
    platform::LogCapture log;
    C::VolatilCache_Prepare();
    // The 4400 distinct items and record 0; the two repeats and the deleted record add nothing.
    EXPECT_EQ(C::Get_VolatilCacheCount(), 4401u);
    std::vector<std::string> duplicates;
    for (const platform::LogLine& line : log.lines())
        if (line.level == LogLevel::Error) duplicates.push_back(line.text);
    const std::string tail = "    an entry with the same key is already in the index";
    // Comparing the whole list checks the order and also that the build logged no other error.
    EXPECT_EQ(duplicates,
              (std::vector<std::string>{KES::ENC_lib::Base64Encode(atlas::test::md5Of("i5")) + tail,
                                        KES::ENC_lib::Base64Encode(atlas::test::md5Of("i2200")) + tail}));
    for (std::size_t r = 0; r < ids.size(); ++r) {
        // Skips the second i5 and i2200: a lookup returns the first record, so the later one's
        // position would be the wrong thing to expect.
        if (std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(r), ids[r]) !=
            ids.begin() + static_cast<std::ptrdiff_t>(r))
            continue;
        // The expected state is worked out from the stored bytes without the index. It starts from
        // the fallback date, which remains if the text yields no usable one.
        C::State expected(C::State::CreationFallback());
        expected.found = true;
        expected.header = C::DecodeRecord(
            std::span(pair.inf).subspan(static_cast<std::size_t>(positions[r]), 336), positions[r]);
        // Needs the decoded header first, since the version, data hash and date are taken from its
        // text.
        C::ReadElements(expected);
        const C::State state = C::ExtractVolatileState(Ask(ids[r]));
        ASSERT_TRUE(state.found) << ids[r];
        EXPECT_EQ(state.header.hash, expected.header.hash) << ids[r];
        EXPECT_EQ(state.header.position, expected.header.position) << ids[r];
        EXPECT_EQ(state.header.informacion_externa, expected.header.informacion_externa) << ids[r];
        EXPECT_EQ(state.header.dat_START, expected.header.dat_START) << ids[r];
        EXPECT_EQ(state.header.dat_LONGITUD, expected.header.dat_LONGITUD) << ids[r];
        EXPECT_EQ(state.CurrentFileVersion, expected.CurrentFileVersion) << ids[r];
        EXPECT_EQ(state.CurrentFileDataHash, expected.CurrentFileDataHash) << ids[r];
        EXPECT_EQ(state.CreationDate, expected.CreationDate) << ids[r];
        const bool current = expected.CurrentFileVersion == kVersion;
        // Asked without a hash, so the version alone decides whether the bytes come back.
        EXPECT_EQ(C::ReadDataCache(Ask(ids[r])).has_value(), current) << ids[r];
        // Records without a data hash are left out, because asking with an empty hash would accept
        // anything and prove nothing about the comparison.
        if (current && !expected.CurrentFileDataHash.empty()) {
            EXPECT_TRUE(C::IsOnCache(Ask(ids[r], expected.CurrentFileDataHash))) << ids[r];
            EXPECT_FALSE(C::IsOnCache(Ask(ids[r], "other"))) << ids[r];
        }
    }
}

} // namespace
