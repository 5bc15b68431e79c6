// The two cache files byte for byte: a new pair, records as written, tombstones, cut texts and
// how the fields read back.
#include "core/GV.h"
#include "net/CacheLib.h"
#include "platform/base/LocalClock.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"
#include "support/system/PackWriter.h"

#include <gtest/gtest.h>

namespace {
namespace C = KES::CACHE_lib;
using atlas::test::Bytes;
using atlas::test::bytesOf;
using atlas::test::cacheIdAt;
using atlas::test::cacheRecord;
using atlas::test::md5Of;
using atlas::test::readFile;
using atlas::test::resourceInfo;
using KES::ENLACER_lib::ATLAS_Instruction;
using KES::ENLACER_lib::ResourceInf;

// One day in ticks: 86,400 seconds of 10,000,000 ticks each.
constexpr std::int64_t kDay = 864000000000LL;
const std::int64_t kNow = platform::LocalClock::ticksFromDateTime({2024, 3, 1, 10, 0, 0});
constexpr const char* kVersion = "2.0.0.00";

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

class CacheFormatTest : public atlas::test::FreshGlobals {
  protected:
    // The cache id and the creation and expiry texts are derived from the clock, so the expected
    // bytes can only be built while it stands still.
    void SetUp() override {
        FreshGlobals::SetUp();
        platform::LocalClock::setFake(kNow);
    }
    // The file is read anew on each call, so a comparison sees the latest write.
    Bytes inf() const { return readFile(folder.file("cache.inf")); }
    Bytes dat() const { return readFile(folder.file("cache.dat")); }
    // Record zero carries the cache id where other records carry an item's hash, and the field
    // widths in place of the item's information.
    Bytes record0() const { return cacheRecord(cacheIdAt(kNow), "sh:16,si:256,sds:32,sdl:32", 0, 0); }

    atlas::test::TempDataFolder folder;
};

TEST_F(CacheFormatTest, ANewPairIsRecordZeroAndTheCacheId) {
    ASSERT_TRUE(C::CrearArchivosCahe(C::InfPath(), C::DatPath()));
    EXPECT_EQ(inf(), record0());
    EXPECT_EQ(dat(), cacheIdAt(kNow));
    EXPECT_EQ(inf().size(), 336u);
    EXPECT_EQ(dat().size(), 16u);
}

// No pair is created beforehand: the first write must also produce record zero and the cache id.
// The payload therefore starts at 16, right behind the id, with length 5.
TEST_F(CacheFormatTest, AWriteAppendsThePayloadAndItsRecord) {
    ASSERT_TRUE(C::WriteDataCache(ResourceInf("m_1", "abc", false, {}), ATLAS_Instruction::DownloadMESH,
                                  bytesOf("hello")));
    const Bytes record =
        cacheRecord(md5Of("m_1"), resourceInfo(kNow, kVersion, "abc", kNow + 60 * kDay), 16, 5);
    EXPECT_EQ(inf(), concat({record0(), record}));
    EXPECT_EQ(dat(), concat({cacheIdAt(kNow), bytesOf("hello")}));
}

TEST_F(CacheFormatTest, ExpiryDependsOnTheInstruction) {
    const std::pair<ATLAS_Instruction, int> cases[] = {{ATLAS_Instruction::DownloadESTRUCTURE, 14},
                                                       {ATLAS_Instruction::DownloadHISTOLOGY, 14},
                                                       {ATLAS_Instruction::DownloadMESH, 60},
                                                       {ATLAS_Instruction::DownloadPAG, 60},
                                                       {ATLAS_Instruction::DownloadTRANSLATION, 60}};
    int n = 0;
    for (const auto& [instruction, days] : cases) {
        // Each round uses a new id, so no write replaces an earlier record.
        const std::string id = "item" + std::to_string(n++);
        ASSERT_TRUE(C::WriteDataCache(ResourceInf(id), instruction, bytesOf("x")));
        const Bytes all = inf();
        // The newest record is the last 336 bytes of the index. Its text starts after the 16 bytes
        // of the hash, and only the expected length is compared, leaving out the padding.
        const Bytes written(all.end() - 336, all.end());
        const std::string expected = resourceInfo(kNow, kVersion, "", kNow + days * kDay);
        EXPECT_EQ(
            std::string(written.begin() + 16, written.begin() + 16 + static_cast<long>(expected.size())),
            expected)
            << KES::ENLACER_lib::InstructionName(instruction);
    }
}

TEST_F(CacheFormatTest, WritingTheSameItemTwiceLeavesATombstoneAndBothPayloads) {
    ASSERT_TRUE(C::WriteDataCache(ResourceInf("t_1", "h1", false, {}), ATLAS_Instruction::DownloadPAG,
                                  bytesOf("first")));
    // A day between the writes gives the two records different creation and expiry times: the
    // second expires at day 61, which is 1 + 60.
    platform::LocalClock::advanceFake(kDay);
    ASSERT_TRUE(C::WriteDataCache(ResourceInf("t_1", "h2", false, {}), ATLAS_Instruction::DownloadPAG,
                                  bytesOf("second")));
    // Replacing an item changes only the key of its old record. The text, start and length stay as
    // written, and the old payload keeps its place in the data file.
    const Bytes tombstoned =
        cacheRecord(md5Of(""), resourceInfo(kNow, kVersion, "h1", kNow + 60 * kDay), 16, 5);
    // The new payload follows the old one: 16 + 5 = 21.
    const Bytes live =
        cacheRecord(md5Of("t_1"), resourceInfo(kNow + kDay, kVersion, "h2", kNow + 61 * kDay), 21, 6);
    EXPECT_EQ(inf(), concat({record0(), tombstoned, live}));
    EXPECT_EQ(dat(), concat({cacheIdAt(kNow), bytesOf("first"), bytesOf("second")}));
}

TEST_F(CacheFormatTest, ALongTextIsCutAndItsCutHashNeverMatches) {
    // The hash alone is longer than the 256 bytes of the information field, so the cut must fall
    // inside it.
    const std::string hash(300, 'h');
    const ResourceInf ri("long", hash, false, {});
    ASSERT_TRUE(C::WriteDataCache(ri, ATLAS_Instruction::DownloadPAG, bytesOf("p")));
    const std::string text = resourceInfo(kNow, kVersion, hash, kNow + 60 * kDay);
    const Bytes all = inf();
    EXPECT_EQ(Bytes(all.begin() + 336, all.end()), cacheRecord(md5Of("long"), text.substr(0, 256), 16, 1));

    C::VolatilCache_Prepare();
    const C::State state = C::ExtractVolatileState(ri);
    // What survives of the hash is whatever fits between the end of its prefix, four characters
    // from the comma on, and the end of the field.
    EXPECT_EQ(state.CurrentFileDataHash, hash.substr(0, 256 - (text.find(",dh:") + 4)));
    // The shortened hash can't equal the full one, so the item counts as not cached although its
    // payload is there.
    EXPECT_FALSE(C::IsOnCache(ri));
    ASSERT_TRUE(C::WriteDataCache(ri, ATLAS_Instruction::DownloadPAG, bytesOf("p")));
    // The three records are record zero and one for each of the two writes.
    EXPECT_EQ(inf().size(), 3u * 336u) << "written again at every download";
}

TEST_F(CacheFormatTest, RecordFieldsReadBack) {
    struct Case {
        const char* what;
        Bytes record;
        std::int64_t start, length;
    };
    // The start field begins at byte 272, after 16 bytes of hash and 256 of text, with its lowest
    // byte first. 0x10 there gives 16, and 0x01 four bytes further adds 2^32.
    Bytes wide = cacheRecord(md5Of("a"), "", 0, 7);
    wide[272] = 0x10;
    wide[276] = 0x01; // a start past 4 GiB keeps its high bytes instead of wrapping onto another payload
    const Case cases[] = {
        {"plain", cacheRecord(md5Of("a"), "", 16, 7), 16, 7},
        {"start past 4 GiB", wide, (std::int64_t{1} << 32) + 16, 7},
        {"length with the sign bit", cacheRecord(md5Of("a"), "", 16, 0xFFFFFFFFu), 16, -1},
    };
    for (const Case& c : cases) {
        // The position is not stored in the record: it is the offset passed in, handed back so
        // that the record can be found again.
        const C::dat_header h = C::DecodeRecord(c.record, 336);
        EXPECT_EQ(h.hash, md5Of("a")) << c.what;
        EXPECT_EQ(h.position, 336) << c.what;
        EXPECT_EQ(h.dat_START, c.start) << c.what;
        EXPECT_EQ(h.dat_LONGITUD, c.length) << c.what;
    }
    // One byte short of a record is not decoded in part: position and start become -1 and the hash
    // stays zeroed.
    const C::dat_header shortRecord = C::DecodeRecord(Bytes(335, 1), 0);
    EXPECT_EQ(shortRecord.position, -1);
    EXPECT_EQ(shortRecord.dat_START, -1);
    EXPECT_EQ(shortRecord.hash, Bytes(16, 0));
}

TEST_F(CacheFormatTest, InformationTextsReadBack) {
    // A creation text that can't be read as a number counts as 2500 days old. This covers the
    // trailing letter, the missing digits and the twenty digits that overflow 64 bits.
    const std::int64_t fallback = kNow - 2500 * kDay;
    struct Case {
        std::string text;
        std::string cd, cwv, dh;
        std::int64_t creation;
    };
    // The text takes 10 of the 256 bytes, which leaves 246 zero bytes. They are part of the
    // expected value, because reading doesn't trim them.
    const std::string pad(256 - std::string("cd:1,cwv:v").size(), '\0');
    // A text that ends in an unused element, such as x:9, lets that element absorb the padding, so
    // the fields before it read back without zeros.
    const Case cases[] = {
        {"cd:5,cwv:v,dh:d,x:9", "5", "v", "d", 5},
        {"cd:5,cwv:v,dh:adh:b,x:9", "5", "v", "ab", 5}, // every occurrence of the prefix goes
        {"cd:1,cd:2,cwv:v", "2", "v" + std::string(256 - 15, '\0'), "", 2}, // the later element wins
        {"cd:12a,cwv:v,dh:", "12a", "v", std::string(256 - 16, '\0'), fallback},
        {"cd:,cwv:v", "", "v" + std::string(256 - 9, '\0'), "", fallback},
        {"cd:99999999999999999999,cwv:v", "99999999999999999999", "v" + std::string(256 - 29, '\0'), "",
         fallback},
        {"cd:1,cwv:v", "1", "v" + pad, "", 1}, // the padding stays with the last element
        {"zz:1,cd:3,dh:a,b", "3", "", "a", 3},
        // Bytes that are not UTF-8 read as U+FFFD, on a hit as at the build.
        {"cd:1,cwv:\xC3\xA9\xFF,dh:h", "1", "\xC3\xA9\xEF\xBF\xBD", "h" + std::string(256 - 17, '\0'), 1},
    };
    for (const Case& c : cases) {
        C::State state;
        const Bytes field = cacheRecord({}, c.text, 0, 0);
        state.header.informacion_externa = C::SplitInfo(std::span(field).subspan(16, 256));
        C::ReadElements(state);
        EXPECT_EQ(state.CurrentFileCreation, c.cd) << c.text;
        EXPECT_EQ(state.CurrentFileVersion, c.cwv) << c.text;
        EXPECT_EQ(state.CurrentFileDataHash, c.dh) << c.text;
        EXPECT_EQ(state.CreationDate, c.creation) << c.text;
        // Starting from a stale value proves that an element missing from the text empties its
        // output instead of leaving the old content.
        std::string version = "stale", dataHash = "stale";
        // This second reader takes the raw field without building a State and must agree with
        // ReadElements on every text.
        C::ReadVersionAndHash(std::span(field).subspan(16, 256), version, dataHash);
        EXPECT_EQ(version, c.cwv) << c.text;
        EXPECT_EQ(dataHash, c.dh) << c.text;
    }
}

TEST_F(CacheFormatTest, WidthsAndTombstone) {
    // The size is the sum of the four widths, 16 + 256 + 32 + 32. It is written out here because a
    // change would move every record boundary in an existing index.
    EXPECT_EQ(C::stacksize, 336);
    EXPECT_EQ(C::CacheVersion, 4);
    EXPECT_EQ(C::WidthsInfoText(), "sh:16,si:256,sds:32,sdl:32");
    EXPECT_EQ(C::TombstoneKey(), md5Of(""));
    EXPECT_EQ(C::DataCache_Path(), "");
    EXPECT_EQ(C::InfPath(), "/cache.inf");
    EXPECT_EQ(C::DatPath(), "/cache.dat");
}

} // namespace
