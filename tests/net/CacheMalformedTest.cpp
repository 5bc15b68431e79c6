// Every damaged pair of cache files in fixtures/cache gives misses or the stored bytes, never a
// crash, and the next write recovers. Each case folder holds cache.inf and/or cache.dat and an
// expect.txt of "<item> hit|miss" lines. The folder is written by the disabled test at the end:
//   test_net --gtest_also_run_disabled_tests --gtest_filter=CacheMalformedFixtures.DISABLED_Regenerate
#include "core/GV.h"
#include "net/CacheLib.h"
#include "platform/base/LocalClock.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"
#include "support/system/PackWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace {
namespace C = KES::CACHE_lib;
namespace fs = std::filesystem;
using atlas::test::Bytes;
using atlas::test::bytesOf;
using atlas::test::CachePairBuilder;
using KES::ENLACER_lib::ATLAS_Instruction;
using KES::ENLACER_lib::ResourceInf;

const char* const kItems[] = {"a", "b", "c"};

// For a one-letter item the text is "payload-" and nine copies of the letter, so payloadOf("a") is
// 17 bytes. The three payloads have equal length but different content, so a read that lands on a
// neighbour's bytes fails the comparison. The fixture files store these bytes, so a change here
// means running the generator again.
Bytes payloadOf(const std::string& item) {
    return bytesOf("payload-" + std::string(item.size() + 8, item[0]));
}

// The build's source folder is used when it is defined. Otherwise the path comes from __FILE__,
// which works only if the compiler was given a path that still resolves at run time.
fs::path fixtureFolder() {
#ifdef ATLAS_SOURCE_DIR
    return fs::path(ATLAS_SOURCE_DIR) / "tests" / "net" / "fixtures" / "cache";
#else
    return fs::path(__FILE__).parent_path() / "fixtures" / "cache";
#endif
}

// Words are read in pairs and line breaks do not matter, so one line "a hit b miss" gives two
// entries. An outcome other than "hit" counts as a miss. A file that cannot be opened gives an
// empty map, and the test then checks the bytes of that case but not its hits and misses.
std::map<std::string, bool> readExpectations(const fs::path& file) {
    std::map<std::string, bool> expected;
    std::ifstream in(file);
    std::string item, outcome;
    while (in >> item >> outcome)
        expected[item] = outcome == "hit";
    return expected;
}

class CacheMalformedFixtures : public atlas::test::FreshGlobals {
  protected:
};

TEST_F(CacheMalformedFixtures, EveryCaseGivesMissesOrTheStoredBytesAndRecovers) {
    // This has to stop the test, because directory_iterator throws on a folder that does not
    // exist.
    ASSERT_TRUE(fs::is_directory(fixtureFolder())) << fixtureFolder();
    int cases = 0;
    for (const auto& entry : fs::directory_iterator(fixtureFolder())) {
        if (!entry.is_directory()) continue;
        ++cases;
        const std::string name = entry.path().filename().string();
        atlas::test::TempDataFolder folder;
        // The cache keeps its state in statics. Without the reset, the index of the previous case
        // could answer for this one.
        C::ResetStatics();
        for (const char* file : {"cache.inf", "cache.dat"})
            if (fs::exists(entry.path() / file)) fs::copy_file(entry.path() / file, folder.file(file));
        const auto expected = readExpectations(entry.path() / "expect.txt");

        C::VolatilCache_Prepare();
        ASSERT_TRUE(C::VolatilCache_IsReady) << name;
        for (const char* item : kItems) {
            // Two checks apply here: bytes that are returned must equal the stored payload
            // whatever expect.txt says, and the presence of bytes must match expect.txt where the
            // item is listed.
            const auto bytes = C::ReadDataCache(ResourceInf(item));
            if (bytes) {
                EXPECT_EQ(*bytes, payloadOf(item)) << name << " " << item;
            }
            if (auto it = expected.find(item); it != expected.end()) {
                EXPECT_EQ(bytes.has_value(), it->second) << name << " " << item;
            }
        }
        // Whatever the damage, a download stores its item again and the next run serves it.
        for (const char* item : kItems)
            EXPECT_TRUE(
                C::WriteDataCache(ResourceInf(item), ATLAS_Instruction::DownloadMESH, payloadOf(item)))
                << name;
        // A second Prepare stands for the next run: the items just written must be found again
        // through the files, also when the damaged records are still in them.
        C::VolatilCache_Prepare();
        for (const char* item : kItems)
            EXPECT_EQ(C::ReadDataCache(ResourceInf(item)), payloadOf(item)) << name << " " << item;
    }
    // Guards against a folder that exists but is empty or half copied, where the loop would pass
    // without testing much. The generator below writes 21 cases.
    EXPECT_GE(cases, 15);
}

// ---- The generator of the fixture folder ----

struct Fixture {
    // Used as the folder name. The names "inf-missing" and "dat-missing" also tell the generator
    // which file to leave out.
    std::string name;
    std::string expect;
    // Changes the two byte arrays in place before they are written, starting from an intact pair.
    std::function<void(Bytes& inf, Bytes& dat)> damage;
};

// Overwrites consecutive bytes from `offset` inside the given record. Records are 336 bytes, so
// record 2 at offset 272 starts at byte 944. Record 0 belongs to the file itself, which makes a, b
// and c records 1, 2 and 3. Writing past the end throws through at() instead of growing the file.
Bytes& field(Bytes& inf, int record, int offset, std::initializer_list<std::uint8_t> bytes) {
    std::size_t at = static_cast<std::size_t>(record * 336 + offset);
    for (std::uint8_t b : bytes)
        inf.at(at++) = b;
    return inf;
}

void writeBytes(const fs::path& path, const Bytes& bytes) {
    atlas::test::writeFile(path.string(), bytes);
}

TEST_F(CacheMalformedFixtures, DISABLED_Regenerate) {
    CachePairBuilder base(5);
    for (const char* item : kItems)
        base.add(item, payloadOf(item), 1, "2.0.0.00");
    // The data file opens with a 16-byte id and the payloads follow without gaps, so b ends at 16
    // + 17 + 17 = 50. Cutting to 47 takes three bytes from b and all of c, while a, which ends at
    // 33, stays whole.
    const std::size_t endOfB = 16 + payloadOf("a").size() + payloadOf("b").size();
    const Fixture fixtures[] = {
        {"good", "a hit b hit c hit", [](Bytes&, Bytes&) {}},
        {"inf-cut-mid-record", "a hit b hit c miss", [](Bytes& inf, Bytes&) { inf.resize(3 * 336 + 100); }},
        {"inf-cut-in-record-0", "a miss b miss c miss", [](Bytes& inf, Bytes&) { inf.resize(100); }},
        {"inf-empty", "a miss b miss c miss", [](Bytes& inf, Bytes&) { inf.clear(); }},
        {"inf-random", "a miss b miss c miss",
         [](Bytes& inf, Bytes&) {
             // A fixed formula in place of a random source keeps the fixture the same each time it
             // is generated. The first bytes are 7, 138 and 13.
             for (std::size_t i = 0; i < inf.size(); ++i)
                 inf[i] = static_cast<std::uint8_t>(i * 131 + 7);
         }},
        {"dat-cut-in-payload", "a hit b miss c miss",
         [endOfB](Bytes&, Bytes& dat) { dat.resize(endOfB - 3); }},
        {"dat-only-id", "a miss b miss c miss", [](Bytes&, Bytes& dat) { dat.resize(16); }},
        {"dat-missing", "a miss b miss c miss", [](Bytes&, Bytes&) {}},
        {"inf-missing", "a miss b miss c miss", [](Bytes&, Bytes&) {}},
        {"ids-differ", "a miss b miss c miss", [](Bytes&, Bytes& dat) { dat[7] ^= 0x40; }},
        {"start-past-end", "a hit b miss c hit",
         [](Bytes& inf, Bytes&) {
             // The start is stored low byte first: 40 42 0F reads as 1,000,000, far beyond the 67
             // bytes of the data file. Only b is damaged, so a and c must still hit.
             field(inf, 2, 272, {0x40, 0x42, 0x0F});
         }},
        {"start-negative", "a hit b miss c hit",
         [](Bytes& inf, Bytes&) {
             // All eight bytes are set, which reads as -16 in a signed 64-bit number.
             field(inf, 2, 272, {0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
         }},
        {"start-past-4-GiB", "a hit b miss c hit", [](Bytes& inf, Bytes&) { field(inf, 2, 276, {0x01}); }},
        {"start-inside-id", "a hit b miss c hit", [](Bytes& inf, Bytes&) { field(inf, 2, 272, {0x00}); }},
        {"length-negative", "a hit b miss c hit",
         [](Bytes& inf, Bytes&) {
             // Sets only the top bit of the 32-bit length, which gives the lowest negative value.
             field(inf, 2, 304, {0, 0, 0, 0x80});
         }},
        {"length-past-end", "a hit b hit c miss",
         [](Bytes& inf, Bytes&) {
             // Stored low byte first, this is a length of 1000, while only 17 bytes are left from
             // the start of c.
             field(inf, 3, 304, {0xE8, 0x03});
         }},
        {"info-not-utf8", "a hit b miss c hit",
         [](Bytes& inf, Bytes&) {
             // Bytes 0x80 to 0xBF are UTF-8 continuation bytes and cannot begin a character. The
             // 256 bytes run from offset 16 to 271, so the key before them and the start at 272
             // stay intact.
             for (int i = 0; i < 256; ++i)
                 inf[static_cast<std::size_t>(2 * 336 + 16 + i)] = static_cast<std::uint8_t>(0x80 + i % 64);
         }},
        {"all-tombstones", "a miss b miss c miss",
         [](Bytes& inf, Bytes&) {
             // Only the key at the head of each record is replaced. Text, start and length stay
             // valid, so the misses come from the key alone.
             const Bytes tomb = atlas::test::md5Of("");
             for (int r = 1; r <= 3; ++r)
                 std::copy(tomb.begin(), tomb.end(), inf.begin() + r * 336);
         }},
        {"bad-first-of-two", "a miss b hit c hit",
         [](Bytes& inf, Bytes&) {
             // The copy is taken before record 1 is damaged, so an intact record for a stands at
             // the end of the file. The expected miss fixes the rule that the first record of a
             // key decides and a later good one is not tried.
             Bytes copy(inf.begin() + 336, inf.begin() + 672);
             inf.insert(inf.end(), copy.begin(), copy.end());
             field(inf, 1, 304, {0xFF, 0xFF, 0x00, 0x00});
         }},
        {"seven-live-copies", "a hit b hit c hit",
         [](Bytes& inf, Bytes&) {
             // Item a seven times over, as a pack and downloaded replacements can leave it.
             Bytes copy(inf.begin() + 336, inf.begin() + 672);
             // Six copies and the original make seven records that point to the same payload, so
             // the result is the same whichever one is used.
             for (int i = 0; i < 6; ++i)
                 inf.insert(inf.end(), copy.begin(), copy.end());
         }},
        {"foreign-keys", "a hit b hit c hit",
         [](Bytes& inf, Bytes&) {
             // The copy gets a key that belongs to none of the items and goes in before a, which
             // moves a, b and c one place down. They must be found by key, not by position.
             Bytes copy(inf.begin() + 336, inf.begin() + 672);
             copy[0] ^= 0xFF;
             inf.insert(inf.begin() + 336, copy.begin(), copy.end());
         }},
    };
    // Deletes the whole fixture folder first, so a case taken out of the list does not stay behind
    // and get tested.
    fs::remove_all(fixtureFolder());
    for (const Fixture& f : fixtures) {
        // Each case starts from fresh copies, so damage does not add up from one case to the next.
        Bytes inf = base.inf, dat = base.dat;
        f.damage(inf, dat);
        const fs::path dir = fixtureFolder() / f.name;
        fs::create_directories(dir);
        if (f.name != "inf-missing") writeBytes(dir / "cache.inf", inf);
        if (f.name != "dat-missing") writeBytes(dir / "cache.dat", dat);
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the next case begins.
        std::ofstream(dir / "expect.txt") << f.expect << "\n";
    }
}

} // namespace
