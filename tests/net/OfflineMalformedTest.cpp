// Every pack in fixtures/offdata is either refused whole (logged, nothing changed) or unpacked
// into the listed number of pages and a cache that serves its stored bytes or misses. The
// expectations are in fixtures/offdata/expect.txt ("<file> refused" or "<file> ok <pages>").
// The folder is written by the disabled test at the end:
//   test_net --gtest_also_run_disabled_tests --gtest_filter=OfflineMalformedFixtures.DISABLED_Regenerate
#include "core/EncLzf.h"
#include "core/GV.h"
#include "net/CacheLib.h"
#include "net/GV_packs_OFFMODE.h"
#include "platform/base/LogCapture.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"
#include "support/system/PackWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
namespace C = KES::CACHE_lib;
namespace fs = std::filesystem;
using atlas::test::Bytes;
using atlas::test::bytesOf;
using atlas::test::CachePairBuilder;
using atlas::test::PackWriter;
using KES::ENLACER_lib::ResourceInf;

// When ATLAS_SOURCE_DIR is not defined, the folder is found next to __FILE__, so a build that
// passes relative source paths needs the matching working directory. DISABLED_Regenerate deletes
// this whole folder, so it must hold nothing but generated files.
fs::path fixtureFolder() {
#ifdef ATLAS_SOURCE_DIR
    return fs::path(ATLAS_SOURCE_DIR) / "tests" / "net" / "fixtures" / "offdata";
#else
    return fs::path(__FILE__).parent_path() / "fixtures" / "offdata";
#endif
}

// Shared by the generator, which stores these bytes, and by EachPackIsRefusedWholeOrUnpacked,
// which computes them again to compare. A change of this text therefore needs the fixtures written
// anew, or each cache hit fails the comparison.
Bytes payloadOf(const std::string& item) {
    return bytesOf("stored " + item);
}

class OfflineMalformedFixtures : public atlas::test::FreshGlobals {
  protected:
};

TEST_F(OfflineMalformedFixtures, EachPackIsRefusedWholeOrUnpacked) {
    std::ifstream expect(fixtureFolder() / "expect.txt");
    ASSERT_TRUE(expect) << fixtureFolder();
    std::string file, outcome;
    int cases = 0;
    // Reads two words per turn and ends with the text. The page count follows only after "ok" and
    // has to be consumed in the same turn, otherwise it would be taken for the next file name.
    while (expect >> file >> outcome) {
        ++cases;
        std::size_t pages = 0;
        if (outcome == "ok") expect >> pages;
        // Each case gets a new data folder, reset cache statics and rebuilt globals, so cache
        // files installed by one pack cannot make the next one look right. The reference to
        // OFFMODE is taken after Rebuild, so that it belongs to the globals of this case.
        atlas::test::TempDataFolder folder;
        C::ResetStatics();
        KES::GV::Rebuild();
        auto& offmode = KES::GV::get().OFFMODE;
        // A seed page that tells the two outcomes apart: a refused pack must leave it, an unpacked
        // one must replace it. If pages were merged instead, good.txt would give 3 rather than 2.
        offmode.PairsUrlFW = {{"kept", "x"}};
        const Bytes packed = atlas::test::readFile((fixtureFolder() / file).string());
        // Empty bytes stop the test here, because a file that could not be read would otherwise
        // pass as one more refused pack.
        ASSERT_FALSE(packed.empty()) << file;

        platform::LogCapture log;
        const bool unpacked = offmode.Deserialize(packed, true);
        EXPECT_EQ(unpacked, outcome == "ok") << file;
        if (!unpacked) {
            EXPECT_EQ(log.count(platform::LogLevel::Error, "Offline pack refused: "), 1) << file;
            EXPECT_EQ(offmode.PairsUrlFW.size(), 1u) << file << ": nothing changed";
            // The pack was read with the request to write the cache files, so their absence shows
            // that the refusal came before any write.
            EXPECT_FALSE(fs::exists(folder.file("cache.inf"))) << file;
            continue;
        }
        EXPECT_EQ(offmode.PairsUrlFW.size(), pages) << file;
        // The result is ignored on purpose: bad-base64.txt counts 3 pages and one of them cannot
        // be decoded. The loop only requires that asking for each page returns.
        for (const auto& [url, value] : offmode.PairsUrlFW)
            offmode.FrameworkDocument(url);
        // Has to come after Deserialize, so that the cache is prepared from the files the pack has
        // just installed.
        C::VolatilCache_Prepare();
        for (const char* item : {"a", "b"}) {
            // A miss is accepted, since empty-sections.txt brings no cache records at all. Only a
            // hit with other bytes than those stored is a failure.
            if (const auto bytes = C::ReadDataCache(ResourceInf(item))) {
                EXPECT_EQ(*bytes, payloadOf(item)) << file;
            }
        }
    }
    // Without this floor an empty or unreadable list would pass with no case run. The generator
    // writes 16 lines, so a few may be dropped before the check fails.
    EXPECT_GE(cases, 12);
}

// Unpacking keeps the page values as text and decodes one only when its document is asked for.
// That is why the pack as a whole is accepted, "bad" fails later in FrameworkDocument, and "home"
// is still served.
TEST_F(OfflineMalformedFixtures, AValueThatIsNotBase64FailsOnlyItsPage) {
    const Bytes packed = atlas::test::readFile((fixtureFolder() / "bad-base64.txt").string());
    auto& offmode = KES::GV::get().OFFMODE;
    ASSERT_TRUE(offmode.Deserialize(packed, false));
    platform::LogCapture log;
    EXPECT_FALSE(offmode.FrameworkDocument("bad"));
    EXPECT_EQ(log.count(platform::LogLevel::Error, "Offline page bad is not Base64"), 1);
    EXPECT_EQ(offmode.FrameworkDocument("home"), "<fw>home</fw>");
}

// The header differs from the usual one in its last letter only. It is logged as found and brings
// a warning, but does not count as a reason to refuse the pack.
TEST_F(OfflineMalformedFixtures, AnotherHeaderTextIsReadWithOneWarning) {
    const Bytes packed = atlas::test::readFile((fixtureFolder() / "other-header.txt").string());
    auto& offmode = KES::GV::get().OFFMODE;
    platform::LogCapture log;
    ASSERT_TRUE(offmode.Deserialize(packed, false));
    EXPECT_EQ(offmode.PairsUrlFW.size(), 2u);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "unexpected header text"), 1);
    EXPECT_EQ(log.count(platform::LogLevel::Message, "Head  KEDATAOFFPACX"), 1);
}

// ---- The generator of the fixture folder ----

TEST_F(OfflineMalformedFixtures, DISABLED_Regenerate) {
    CachePairBuilder pair(8);
    pair.add("a", payloadOf("a"), 1, "2.0.0.00");
    pair.add("b", payloadOf("b"), 1, "2.0.0.00");
    PackWriter good;
    // The second document contains a bar and a line break, the two characters that separate fields
    // and lines in the page list. It survives only because the values travel as Base64.
    good.pages = {{"home", "<fw>home</fw>"}, {"lpa=heart", "<fw>a|b\nc</fw>"}};
    good.cacheDat = pair.dat;
    good.cacheInf = pair.inf;
    const Bytes goodBytes = good.build();
    // Takes the two low bytes of the little-endian length at offset 128, which is enough while the
    // page block stays below 65536 bytes. Bytes 0x34 and 0x01, for example, give 52 + 256 = 308.
    const std::size_t l1 = goodBytes[128] | static_cast<std::size_t>(goodBytes[129]) << 8;

    struct Fixture {
        std::string file, expect;
        Bytes bytes;
    };
    // Works on a copy of the good pack, so each fixture differs from it by its own change alone
    // and the order of the entries does not matter.
    auto variant = [&](auto change) {
        PackWriter w = good;
        change(w);
        return w.build();
    };
    Bytes cut = goodBytes;
    cut.resize(cut.size() / 2);
    // The page block starts at 160, after the 128 header bytes and a 32-byte length field. Copying
    // l1 - 1 bytes leaves out just the last compressed byte.
    Bytes truncatedBlock(goodBytes.begin() + 160, goodBytes.begin() + 160 + static_cast<long>(l1) - 1);
    // Built with id 9 while the good pair has 8. Its cache.dat next to the good cache.inf gives
    // two files that do not belong together.
    CachePairBuilder foreign(9);
    const std::vector<Fixture> fixtures = {
        {"good.txt", "ok 2", goodBytes},
        {"crlf.txt", "ok 2", variant([](PackWriter& w) { w.lineBreak = "\r\n"; })},
        {"empty-sections.txt", "ok 0",
         variant([](PackWriter& w) { w.pages.clear(), w.cacheDat.clear(), w.cacheInf.clear(); })},
        {"bad-base64.txt", "ok 3", variant([](PackWriter& w) {
             // The two good lines plus a third whose value has characters outside the Base64
             // alphabet, hence the 3 expected pages.
             w.rawPageBlock =
                 KES::ENC_lib::LzfBlock::Compress(bytesOf(w.pageListText() + "bad|@@not*base64\n"));
         })},
        {"lines-without-bar.txt", "ok 1", variant([](PackWriter& w) {
             // Four lines, of which only the last has a bar, so one page is expected. The empty
             // lines must be passed over without ending the list.
             w.rawPageBlock = KES::ENC_lib::LzfBlock::Compress(bytesOf("junk\n\n\nhome|PGZ3Lz4=\n"));
         })},
        {"other-header.txt", "ok 2", variant([](PackWriter& w) { w.header = "KEDATAOFFPACX"; })},
        {"too-short.txt", "refused", Bytes(goodBytes.begin(), goodBytes.begin() + 100)},
        {"truncated.txt", "refused", cut},
        {"l1-negative.txt", "refused", variant([](PackWriter& w) { w.l1 = -5; })},
        {"l1-past-end.txt", "refused", variant([](PackWriter& w) { w.l1 = 1000000; })},
        {"l3-short.txt", "refused",
         variant([&](PackWriter& w) { w.l3 = static_cast<std::int32_t>(pair.inf.size()) - 1; })},
        {"trailing-bytes.txt", "refused", variant([](PackWriter& w) { w.trailing = bytesOf("extra"); })},
        {"bad-lzf.txt", "refused",
         variant([](PackWriter& w) { w.rawPageBlock = bytesOf(w.pageListText()); })},
        {"lzf-cut.txt", "refused", variant([&](PackWriter& w) { w.rawPageBlock = truncatedBlock; })},
        {"cache-ids-differ.txt", "refused", variant([&](PackWriter& w) { w.cacheDat = foreign.dat; })},
        {"cache-inf-cut.txt", "refused", variant([](PackWriter& w) { w.cacheInf.resize(200); })},
    };
    // Clears the folder first, so that a fixture dropped from the list above does not stay behind
    // as a file that expect.txt no longer names.
    fs::remove_all(fixtureFolder());
    fs::create_directories(fixtureFolder());
    std::ofstream expect(fixtureFolder() / "expect.txt");
    for (const Fixture& f : fixtures) {
        atlas::test::writeFile((fixtureFolder() / f.file).string(), f.bytes);
        // The expect text goes out as it stands, so "ok 2" becomes the second and third word of
        // the line, just as the reading loop takes them.
        expect << f.file << " " << f.expect << "\n";
    }
}

} // namespace
