// The offline pack: its layout, packing and unpacking, the cache files it installs, and the
// start-up step of the offline edition.
#include "core/EncBase64.h"
#include "core/EncLzf.h"
#include "core/GV.h"
#include "net/CacheLib.h"
#include "net/GV_packs_OFFMODE.h"
#include "platform/base/LocalClock.h"
#include "platform/base/LogCapture.h"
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
using atlas::test::PackWriter;
using atlas::test::readFile;
using KES::ENLACER_lib::ATLAS_Instruction;
using KES::ENLACER_lib::ResourceInf;
using KES::GV_packs::OFFMODE;
using platform::LogLevel;

// Between them the values hold a bar, a lone line feed and a carriage return with line feed, and
// one key has an equals sign. The map is sorted, so "home" comes first in each pack built from it
// and the list text can be compared exactly.
const std::map<std::string, std::string> kPages = {{"home", "<fw>home</fw>"},
                                                   {"lpa=heart", "<fw>a|b\nc\r\nd</fw>"}};

// Reads four little-endian bytes, and the caller must make sure that at + 3 is inside the pack.
// The top byte is widened to unsigned before the shift, because a value of 128 or more would not
// fit a signed int. Bytes 2C 01 00 00 give 300, and FB FF FF FF give -5.
std::int32_t lengthAt(const Bytes& pack, std::size_t at) {
    return static_cast<std::int32_t>(pack[at] | pack[at + 1] << 8 | pack[at + 2] << 16 |
                                     static_cast<std::uint32_t>(pack[at + 3]) << 24);
}

// Copies without a bounds check, so at + count must not pass the end of the bytes.
Bytes slice(const Bytes& bytes, std::size_t at, std::size_t count) {
    return Bytes(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + count));
}

CachePairBuilder samplePair(std::int64_t idTicks = 3, const char* version = "2.0.0.00") {
    CachePairBuilder pair(idTicks);
    pair.add("a", bytesOf("payload a"), 1, version);
    pair.add("b", bytesOf("payload bb"), 1, version);
    return pair;
}

// Describes the same content that Serialize would pack, but through the test's own writer. Reader
// and packer can thus each be checked against something other than their counterpart.
PackWriter samplePack(const CachePairBuilder& pair) {
    PackWriter writer;
    writer.pages = {kPages.begin(), kPages.end()};
    writer.cacheDat = pair.dat;
    writer.cacheInf = pair.inf;
    return writer;
}

// The globals are looked up on each call of pack(), and both files are read from disk each time,
// so a test sees the state after its last step and not an earlier copy.
class OfflinePackTest : public atlas::test::FreshGlobals {
  protected:
    OFFMODE& pack() { return KES::GV::get().OFFMODE; }
    Bytes inf() const { return readFile(folder.file("cache.inf")); }
    Bytes dat() const { return readFile(folder.file("cache.dat")); }
    atlas::test::TempDataFolder folder;
};

TEST_F(OfflinePackTest, PackingLaysOutHeaderPagesAndBothCacheFiles) {
    const CachePairBuilder pair = samplePair();
    platform::LogCapture log;
    const auto packed = OFFMODE::Serialize(kPages, pair.dat, pair.inf);
    ASSERT_TRUE(packed);
    const Bytes& p = *packed;
    Bytes header(128, 0);
    // The text has 13 letters and fills the start of the 128-byte header; the other 115 bytes must
    // be zero.
    std::copy_n("KEDATAOFFPACK", 13, header.begin());
    EXPECT_EQ(slice(p, 0, 128), header);
    const auto l1 = static_cast<std::size_t>(lengthAt(p, 128));
    // A length field takes 32 bytes: 4 for the number and 28 zeros. The page block therefore
    // begins at 128 + 32 = 160.
    EXPECT_EQ(slice(p, 132, 28), Bytes(28, 0));
    const auto list = KES::ENC_lib::LzfBlock::Decompress(std::span(p).subspan(160, l1), 1 << 20);
    ASSERT_TRUE(list);
    EXPECT_EQ(list.value, bytesOf(samplePack(pair).pageListText()));
    // Each later offset builds on the lengths before it. With l1 = 100 and a cache.dat of 500
    // bytes, the second length is at 260, cache.dat at 292, the third length at 792 and cache.inf
    // at 824. A cache.inf of 300 bytes then ends the pack at 1124.
    EXPECT_EQ(lengthAt(p, 160 + l1), static_cast<std::int32_t>(pair.dat.size()));
    EXPECT_EQ(slice(p, 192 + l1, pair.dat.size()), pair.dat);
    EXPECT_EQ(lengthAt(p, 192 + l1 + pair.dat.size()), static_cast<std::int32_t>(pair.inf.size()));
    EXPECT_EQ(slice(p, 224 + l1 + pair.dat.size(), pair.inf.size()), pair.inf);
    EXPECT_EQ(p.size(), 224 + l1 + pair.dat.size() + pair.inf.size());

    const std::string l1s = std::to_string(l1), l2s = std::to_string(pair.dat.size()),
                      l3s = std::to_string(pair.inf.size());
    EXPECT_EQ(log.count(LogLevel::Message, "KEDATAOFFPACK"), 1);
    EXPECT_EQ(log.count(LogLevel::Message, "DATA  32:" + l1s + "   -  32:" + l2s + " -  32:" + l3s), 1);
    // At least one match and not exactly one, because a length whose digits begin another, such as
    // 40 and 400, would be found in both messages.
    for (const std::string& l : {l1s, l2s, l3s})
        EXPECT_GE(log.count(LogLevel::Message, "DATA  " + l), 1) << l;
}

TEST_F(OfflinePackTest, PagesTravelAsBase64AndComeBackWhole) {
    const CachePairBuilder pair = samplePair();
    ASSERT_TRUE(pack().Deserialize(*OFFMODE::Serialize(kPages, pair.dat, pair.inf), false));
    ASSERT_EQ(pack().PairsUrlFW.size(), kPages.size());
    for (const auto& [url, document] : kPages) {
        // The map holds the encoded text, and FrameworkDocument decodes it on request. Code that
        // reads PairsUrlFW directly gets Base64 and not the document.
        EXPECT_EQ(pack().PairsUrlFW.at(url), KES::ENC_lib::UTF8ToBase64(document)) << url;
        EXPECT_EQ(pack().FrameworkDocument(url), document) << url;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("cache.inf"))) << "not asked to write the cache files";
    platform::LogCapture log;
    // An unknown URL gives an empty result and a warning, not an error, and the pages already
    // unpacked are not affected.
    EXPECT_FALSE(pack().FrameworkDocument("lpa=none"));
    EXPECT_EQ(log.count(LogLevel::Warning, "URL not found in OFFLINETREE: lpa=none"), 1);
}

// The pack comes from PackWriter and not from Serialize, so an error made alike in packing and
// unpacking cannot cancel itself out here.
TEST_F(OfflinePackTest, UnpackingReadsTheLayoutAndLogsIt) {
    const CachePairBuilder pair = samplePair();
    const PackWriter writer = samplePack(pair);
    platform::LogCapture log;
    ASSERT_TRUE(pack().Deserialize(writer.build(), true));
    EXPECT_EQ(log.count(LogLevel::Message, "Head  KEDATAOFFPACK"), 1);
    EXPECT_EQ(log.count(LogLevel::Message, "cache_dat_length  " + std::to_string(pair.dat.size())), 1);
    EXPECT_EQ(log.count(LogLevel::Message, "cache_inf_length  " + std::to_string(pair.inf.size())), 1);
    EXPECT_EQ(log.count(LogLevel::Message, "pairUrlFw_length  "), 1);
    EXPECT_EQ(log.count(LogLevel::Message, "OverWriteCacheFiles Path:"), 1);
    EXPECT_EQ(inf(), pair.inf);
    EXPECT_EQ(dat(), pair.dat);
}

TEST_F(OfflinePackTest, TheSamePackWritesTheCacheFilesOnlyOnce) {
    // One byte sequence is used for both calls. The second still succeeds, but has to notice that
    // the installed files already match and leave them alone.
    const Bytes packed = samplePack(samplePair()).build();
    platform::LogCapture log;
    ASSERT_TRUE(pack().Deserialize(packed, true));
    ASSERT_TRUE(pack().Deserialize(packed, true));
    EXPECT_EQ(log.count(LogLevel::Message, "Writting cache.dat "), 1);
    EXPECT_EQ(log.count(LogLevel::Message, "Writting cache.inf "), 1);
}

// Every record has the same size whatever it holds, so a pack rebuilt with other content can
// keep both lengths: it must still replace the files on the device.
TEST_F(OfflinePackTest, ANewPackOfTheSameLengthsReplacesTheFiles) {
    const CachePairBuilder oldPair = samplePair(3, "1.9.0.00");
    const CachePairBuilder newPair = samplePair(4, "2.0.0.00");
    // Equal lengths are the precondition of this test. If the record size ever came to depend on
    // the version text, the test would no longer show that more than the lengths is compared.
    ASSERT_EQ(oldPair.inf.size(), newPair.inf.size());
    ASSERT_EQ(oldPair.dat.size(), newPair.dat.size());
    ASSERT_TRUE(pack().Deserialize(samplePack(oldPair).build(), true));
    ASSERT_TRUE(pack().Deserialize(samplePack(newPair).build(), true));
    EXPECT_EQ(inf(), newPair.inf);
    EXPECT_EQ(dat(), newPair.dat);
    C::VolatilCache_Prepare();
    // Both pairs store the same payload for "a", so this hit only shows that the installed cache
    // can be used. The proof that the files were replaced is the comparison with the new pair
    // above.
    EXPECT_EQ(C::ReadDataCache(ResourceInf("a")), bytesOf("payload a"));
}

TEST_F(OfflinePackTest, AShippedPackIsServedByTheCache) {
    const PackWriter writer = samplePack(samplePair());
    platform::LogCapture log;
    // The loader gets a function that yields the resource or nothing, so the test can stand in for
    // the shipped file without placing one on disk.
    EXPECT_TRUE(pack().LoadShippedPack([&] { return std::optional(writer.build()); }));
    EXPECT_TRUE(pack().offline);
    EXPECT_EQ(log.count(LogLevel::Message, "Check offdata 1"), 1);
    EXPECT_EQ(log.count(LogLevel::Message, "Check offdata 2"), 1);
    EXPECT_EQ(log.count(LogLevel::Message, "Check offdata - Offline data FOUND"), 1);
    EXPECT_EQ(pack().PairsUrlFW.size(), 2u);
    // Prepared after loading, so that the lookups below see the files installed by the pack and
    // not an empty cache.
    C::VolatilCache_Prepare();
    EXPECT_EQ(C::ReadDataCache(ResourceInf("a")), bytesOf("payload a"));
    EXPECT_EQ(C::ReadDataCache(ResourceInf("b")), bytesOf("payload bb"));
    // Setting the offline flag makes the cache read-only: the write reports false, and cache.inf
    // must remain byte for byte what the pack brought.
    EXPECT_FALSE(C::WriteDataCache(ResourceInf("c"), ATLAS_Instruction::DownloadPAG, bytesOf("c")));
    EXPECT_EQ(inf(), writer.cacheInf) << "the offline edition never writes to its cache";
}

TEST_F(OfflinePackTest, AMissingOrMalformedPackLeavesTheOnlineEdition) {
    PackWriter broken = samplePack(samplePair());
    broken.l1 = -5;
    // Nothing to load and a pack with a length of -5 must end alike: no offline flag, no pages, no
    // cache files and a single error. The log is captured per case, so each one has to report its
    // own failure.
    const std::pair<const char*, std::optional<Bytes>> cases[] = {{"missing", std::nullopt},
                                                                  {"malformed", broken.build()}};
    for (const auto& [what, resource] : cases) {
        platform::LogCapture log;
        EXPECT_FALSE(pack().LoadShippedPack([&] { return resource; })) << what;
        EXPECT_FALSE(pack().offline) << what;
        EXPECT_TRUE(pack().PairsUrlFW.empty()) << what;
        EXPECT_EQ(log.count(LogLevel::Error, "FATAL ERROR - Offline data NOT FOUND"), 1) << what;
        EXPECT_FALSE(std::filesystem::exists(folder.file("cache.inf"))) << what;
    }
}

TEST_F(OfflinePackTest, APackOfAnotherVersionUnpacksWithoutHits) {
    ASSERT_TRUE(pack().Deserialize(samplePack(samplePair(3, "1.0.0.00")).build(), true));
    EXPECT_EQ(pack().PairsUrlFW.size(), 2u);
    C::VolatilCache_Prepare();
    // The count shows that the index was filled from the pack. The misses below therefore come
    // from the version of the records and not from an empty cache.
    EXPECT_EQ(C::Get_VolatilCacheCount(), 3u);
    EXPECT_FALSE(C::IsOnCache(ResourceInf("a")));
    EXPECT_FALSE(C::IsOnCache(ResourceInf("b")));
}

TEST_F(OfflinePackTest, PageListLines) {
    struct Case {
        const char* what;
        std::string list;
        std::map<std::string, std::string> pairs;
    };
    // The cases fix how a list is split: lines end at the line feed only, so a carriage return
    // stays in the value, and the URL ends at the first bar, so "u|x|y" gives "u" and "x|y". For a
    // repeated URL the first line wins.
    const std::string b64 = KES::ENC_lib::UTF8ToBase64("<fw/>");
    const Case cases[] = {
        {"carriage returns stay with the value",
         "u|" + b64 + "\r\nv|" + b64 + "\r\n",
         {{"u", b64 + "\r"}, {"v", b64 + "\r"}}},
        {"a repeated URL keeps its first value", "u|first\nu|second\n", {{"u", "first"}}},
        {"lines without a bar are skipped", "junk\n\nu|x|y\n", {{"u", "x|y"}}},
        {"no final line break", "u|" + b64, {{"u", b64}}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        PackWriter writer;
        writer.rawPageBlock = KES::ENC_lib::LzfBlock::Compress(bytesOf(c.list));
        // There is no reset between the cases. Each unpacking has to drop the pairs of the one
        // before, or the comparison below would find leftovers.
        ASSERT_TRUE(pack().Deserialize(writer.build(), false)) << c.what;
        EXPECT_EQ(pack().PairsUrlFW, c.pairs) << c.what;
    }
    // The last case was the empty list, so "u" from the earlier cases must be gone by now.
    EXPECT_EQ(pack().FrameworkDocument("u"), std::nullopt);
    PackWriter crlf;
    crlf.pages = {{"u", "<fw>\n</fw>"}};
    // The carriage return ends up at the end of the stored Base64 value, as in the first case
    // above. It must do no harm when the document is decoded.
    crlf.lineBreak = "\r\n";
    ASSERT_TRUE(pack().Deserialize(crlf.build(), false));
    EXPECT_EQ(pack().FrameworkDocument("u"), "<fw>\n</fw>") << "Base64 decoding skips the carriage return";
}

TEST_F(OfflinePackTest, URLsThatCannotReadBackAreLeftOut) {
    platform::LogCapture log;
    // Packed as it stands, "a|b" would read back as URL "a" with a value starting at "b", and the
    // line feed would cut the other URL in two. Both are dropped with an error each, and the
    // remaining page is still packed. The two cache sections are empty here.
    const auto packed = OFFMODE::Serialize({{"a|b", "x"}, {"line\nbreak", "y"}, {"ok", "z"}}, {}, {});
    ASSERT_TRUE(packed);
    EXPECT_EQ(log.count(LogLevel::Error, "left out"), 2);
    ASSERT_TRUE(pack().Deserialize(*packed, false));
    EXPECT_EQ(pack().PairsUrlFW,
              (std::map<std::string, std::string>{{"ok", KES::ENC_lib::UTF8ToBase64("z")}}));
}

TEST_F(OfflinePackTest, TheRegistryKeepsTenItemsInTheOfflineEdition) {
    const std::tuple<bool, std::size_t, bool> cases[] = {{false, 0, true},  {false, 500, true},
                                                         {true, 0, true},   {true, 9, true},
                                                         {true, 10, false}, {true, 11, false}};
    // Offline, an item is kept while fewer than ten are held: 9 gives yes, 10 gives no. Online the
    // number held does not matter in the cases tried.
    for (const auto& [offline, held, keeps] : cases) {
        pack().offline = offline;
        EXPECT_EQ(pack().KeepsInRegistry(held), keeps) << offline << " " << held;
    }
    EXPECT_EQ(OFFMODE::MissMessage, "Not found in cache whith offline mode");
}

} // namespace
