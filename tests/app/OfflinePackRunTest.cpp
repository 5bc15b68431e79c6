// The offline pack end to end in the atlas program: a pack made of two browse pages and the
// cache files of one composition shows the browser's home and opens the composition from a
// scripted click with nothing sent; and the pack builder, run against the loopback peer, walks
// the same catalogue and writes a pack on which the offline edition does the same.
#include "AtlasProcess.h"
#include "SmallAtlas.h"

#include "core/EncBase64.h"
#include "net/AtlasInstruction.h"
#include "net/CacheWriter.h"
#include "net/OfflinePackReader.h"
#include "net/ResourceInf.h"
#include "peer/AccountServer.h"
#include "peer/BrowsePages.h"
#include "peer/ContentServer.h"
#include "peer/LoopbackServer.h"
#include "peer/PeerRouter.h"
#include "peer/TestCa.h"
#include "platform/storage/SettingsStore.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"
#include "support/system/PackWriter.h"
#include "support/system/RunConfigText.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;
namespace world = atlas::test::small_atlas;
using namespace atlas::peer;
using atlas::test::AtlasRun;
using atlas::test::runAtlas;

// Opens the album, then the composition on its page, by their captions.
constexpr const char* kClicks = "wait 150\nclick \"Skeleton\"\nwait 60\nclick \"Skull\"\nwait 400\n";

// Sets up its own peer instead of deriving from LoopbackRun, since its tests need several data
// folders under one dir. The server faces router, which answers accounts and pages itself and
// hands content packages on to the content server's own router. Tests change the catalogue first,
// then start the atlas with run, runOffline or build.
class OfflinePackRun : public ::testing::Test {
  protected:
    void SetUp() override {
        atlas::test::installTestSecrets();
        ASSERT_TRUE(ca.ok());
        router = std::make_unique<PeerRouter>(PeerKeys::fromRunConfig());
        content = std::make_unique<ContentServer>(PeerKeys::fromRunConfig());
        accounts.install(*router);
        pages.install(*router);
        // Forwarding instead of serving content directly lets router see the package requests too,
        // and contentRequests counts them there.
        for (const char* package : {"MultiPACK", "MultiPACK_CACHEABLE"})
            router->on(package,
                       [this](const DecodedRequest&, const PeerRequest& r) { return content->router()(r); });
        // The default catalogue; a test that needs another home or album sets a page under the
        // same URL before its run.
        for (const auto& [url, document] : world::Pages())
            pages.page(url, document);
        for (const auto& record : world::Records())
            content->put(record.id, record.text);
        server = std::make_unique<LoopbackServer>(ca, router->handler(), std::chrono::seconds(120));
        ASSERT_TRUE(server->ok());
        // The welcome and run.conf both carry the server's address, so they can be written only
        // after it has started.
        accounts.welcome(AccountServer::welcomeXml(server->baseUrl()));
        dir = fs::temp_directory_path() / ("atlas-offpack-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Only the parent is made here; data() adds a folder in it for each name a test asks for.
        fs::create_directories(dir);
        std::ofstream(dir / "run.conf") << atlas::test::runConfigText(server->baseUrl(), ca.caFile());
    }
    void TearDown() override {
        // The server's handler reaches into router, content and pages, so it stops before anything
        // else is taken down.
        server.reset();
        fs::remove_all(dir);
    }
    // A data folder whose settings skip the language choice and the terms.
    std::string data(const std::string& name) const {
        // Different names give separate folders, so an offline run cannot live on what an online
        // run left in its own.
        const fs::path folder = dir / name;
        fs::create_directories(folder);
        platform::SettingsStore settings((folder / "settings.sqlite").string());
        settings.setString("CustomLang", "English");
        settings.setString("TOS_accepted", "ON");
        settings.save();
        return folder.string();
    }
    AtlasRun run(const std::string& folder, std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--config", (dir / "run.conf").string(), "--data-dir",
                                      folder};
        // The extra arguments follow the common ones, so each test adds only the mode and the
        // limits it needs.
        args.insert(args.end(), extra.begin(), extra.end());
        return runAtlas(args);
    }
    AtlasRun runOffline(const std::string& folder) {
        std::ofstream(dir / "clicks.script") << kClicks;
        // With --fixed-step each frame lasts 1/64 s, so the waits in the script do not depend on
        // how fast the machine is.
        return run(folder, {"--offline", "--fixed-step", "--input-script", (dir / "clicks.script").string()});
    }
    // Runs the builder in a fresh data folder; the URLs of the pack it wrote (none: not written).
    std::vector<std::string> build(const std::string& name, AtlasRun& result) {
        const std::string folder = data(name);
        result = run(folder, {"--build-offline-pack", "--frames", "20000"});
        // The builder writes its pack under Resources in the data folder. A pack that is absent or
        // unreadable gives an empty list, which the callers' comparison then reports.
        const auto unpacked = KES::OfflinePackReader::Read(
            atlas::test::readFile((fs::path(folder) / "Resources" / "offdata.txt").string()));
        std::vector<std::string> urls;
        // The URLs come in the order of the pairs' keys, not in the order of the walk: bwg=7
        // stands before bwm=0 although the home was opened first. pages.asked() is the one to use
        // for the order of the requests.
        if (unpacked.ok())
            for (const auto& pair : unpacked.value.pairs)
                urls.push_back(pair.first);
        return urls;
    }
    int contentRequests() const {
        // A composition's records may be asked for under either package name, so both are added
        // up.
        return static_cast<int>(router->decodedOf("MultiPACK").size() +
                                router->decodedOf("MultiPACK_CACHEABLE").size());
    }

    TestCa ca;
    AccountServer accounts;
    BrowsePages pages;
    std::unique_ptr<ContentServer> content;
    std::unique_ptr<PeerRouter> router;
    std::unique_ptr<LoopbackServer> server;
    fs::path dir;
};

// The document without the layout white space it gets on its way through the replies.
std::string Compact(const std::string& xml) {
    // Parsing with the default options drops text made of white space alone, and saving raw adds
    // none back, so two documents that differ only in indentation or in their declaration compare
    // equal.
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

// The composition is in the scene: both structures were read and none of its records was missed.
void ExpectCompositionOpened(const AtlasRun& result, const std::string& folder) {
    // The click is logged with the item's link, so exactly one line shows that the script's second
    // click hit the composition and was not repeated.
    EXPECT_EQ(result.linesWith("EvaluateClick  bw_item lex=42").size(), 1u) << result.output;
    EXPECT_EQ(result.linesWith("DATA DOWNLOAD COMPLETED").size(), 1u) << result.output;
    EXPECT_GE(result.linesWith("Finalize_Load_Composition").size(), 1u) << result.output;
    EXPECT_TRUE(result.linesWith("Not found in cache whith offline mode").empty()) << result.output;
    // The loaded scene's document, stored as the last scene at the end of the load, holds both
    // structures once.
    const std::string scene = atlas::test::lastStoredScene(folder);
    // Checks each structure for one occurrence and no second, so a structure loaded twice fails as
    // well as one that is missing.
    for (const std::string structure : {"<AE_ID>E_A</AE_ID>", "<AE_ID>E_B</AE_ID>"}) {
        const auto at = scene.find(structure);
        EXPECT_NE(at, std::string::npos) << structure << scene;
        // Searches on from just after the first match. If there was none, at is npos and at + 1
        // wraps round to 0, so this search finds nothing either and only the check above fails.
        EXPECT_EQ(scene.find(structure, at + 1), std::string::npos) << structure << scene;
    }
}

// Makes the pack by hand from the same pages and records the peer serves, so the offline edition
// is tested without the builder. The peer is up during the run and has to stay unasked.
TEST_F(OfflinePackRun, APackOfPagesAndCacheFilesShowsTheHomeAndOpensTheCompositionWithNothingSent) {
    // The cache files as the system writes them, made in a folder of their own.
    atlas::test::Bytes dat, inf;
    {
        // WriteDataCache runs inside the test's own process and works on the program's global
        // state, so that is reset before, to start fresh, and after, to leave nothing for later
        // tests.
        atlas::test::resetGlobals();
        atlas::test::TempDataFolder cacheFolder;
        for (const auto& record : world::Records())
            ASSERT_TRUE(
                KES::CACHE_lib::WriteDataCache(KES::ENLACER_lib::ResourceInf(record.id),
                                               *KES::ENLACER_lib::InstructionFromName(record.instruction),
                                               KES::ENC_lib::Bytes(record.text.begin(), record.text.end())))
                << record.id;
        // Read inside the block, while the temporary folder still exists; dat and inf are declared
        // outside to carry the bytes on to the pack.
        dat = atlas::test::readFile(cacheFolder.file("cache.dat"));
        inf = atlas::test::readFile(cacheFolder.file("cache.inf"));
        atlas::test::resetGlobals();
    }
    // Stops here if no cache came out, since the run would otherwise fail later with a less
    // telling message.
    ASSERT_FALSE(dat.empty());
    atlas::test::PackWriter pack;
    for (const auto& page : world::Pages())
        pack.pages.push_back(page);
    pack.cacheDat = dat;
    pack.cacheInf = inf;
    const std::string folder = data("offline");
    // The offline edition gets its pack directly in the data folder, not under Resources where the
    // builder writes.
    atlas::test::writeFile((fs::path(folder) / "offdata.txt").string(), pack.build());

    const auto result = runOffline(folder);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.linesWith("First scene: browser home").size(), 1u) << result.output;
    // Two pages come from the pack: the home at the start and the album after the first click.
    EXPECT_EQ(result.linesWith("From OFFLINETREE").size(), 2u) << result.output;
    // The link leads nowhere offline and is left out of the home page.
    EXPECT_EQ(result.linesWith("URL not found in OFFLINETREE  www=").size(), 1u) << result.output;
    ExpectCompositionOpened(result, folder);
    // Checked from both sides: the atlas logged no request and the server received none.
    EXPECT_TRUE(result.linesWith("REQUEST").empty()) << result.output;
    EXPECT_EQ(server->requestCount(), 0);
}

// Goes the whole way: builds a pack online, compares its pages with the catalogue, then runs that
// same pack offline in a second data folder and expects what the handmade pack gives.
TEST_F(OfflinePackRun, TheBuilderWalksTheCatalogueAndItsPackRunsOfflineTheSameWay) {
    const std::string online = data("online");
    const auto built = run(online, {"--build-offline-pack", "--frames", "20000"});
    ASSERT_EQ(built.exitCode, 0) << built.output;
    ASSERT_EQ(built.linesWith("Offline pack written").size(), 1u) << built.output;
    EXPECT_EQ(built.linesWith("0 items skipped").size(), 1u) << built.output;
    // Both pages were browsed once; the link was never followed.
    EXPECT_EQ(pages.asked(), (std::vector<std::string>{world::kHomeUrl, world::kAlbumUrl}));
    // Without content requests the pack could hold the pages but none of the composition's
    // records.
    EXPECT_GT(contentRequests(), 0);
    EXPECT_EQ(built.linesWith("ToTranslateList " + online + "/ToTranslateList.txt").size(), 1u)
        << built.output;
    EXPECT_TRUE(fs::exists(fs::path(online) / "ToTranslateList.txt"));

    const auto packBytes = atlas::test::readFile((fs::path(online) / "Resources" / "offdata.txt").string());
    const auto unpacked = KES::OfflinePackReader::Read(packBytes);
    ASSERT_TRUE(unpacked.ok()) << unpacked.error;
    // The count together with the lookup of each catalogue page below rules out both missing and
    // surplus pages.
    ASSERT_EQ(unpacked.value.pairs.size(), 2u);
    for (const auto& [url, document] : world::Pages()) {
        // Asserted because at() below throws for a URL that is not in the pack.
        ASSERT_TRUE(unpacked.value.pairs.contains(url)) << url;
        // The pack keeps each document as Base64, so it is decoded first; Compact then evens out
        // the white space on both sides.
        EXPECT_EQ(Compact(KES::ENC_lib::Base64ToUTF8(unpacked.value.pairs.at(url)).value), Compact(document))
            << url;
    }

    // The build has already made requests, so the offline run is measured against this count and
    // not against zero.
    const int before = server->requestCount();
    // A fresh folder: the cache that the build left in the online one cannot help the offline run.
    const std::string offline = data("offline");
    atlas::test::writeFile((fs::path(offline) / "offdata.txt").string(), packBytes);
    const auto result = runOffline(offline);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.linesWith("First scene: browser home").size(), 1u) << result.output;
    EXPECT_EQ(result.linesWith("From OFFLINETREE").size(), 2u) << result.output;
    ExpectCompositionOpened(result, offline);
    EXPECT_EQ(server->requestCount(), before);
}

TEST_F(OfflinePackRun, AStartPageThatLeadsNowhereIsPackedAloneWithoutAClick) {
    using world::Item;
    // One home without any division, and one whose only entries are an empty item and a www link,
    // neither of which the builder may click.
    const std::vector<std::pair<std::string, std::string>> homes{
        {"no divisions", world::Framework(world::kHomeUrl, {})},
        {"an empty entry and a link",
         world::Framework(world::kHomeUrl, {"<item></item>", Item("8", "A", "Help", "www=aGVscA==")})},
    };
    int runs = 0;
    for (const auto& [what, home] : homes) {
        pages.page(world::kHomeUrl, home);
        AtlasRun result;
        // The counter names the folders online1 and online2, so the second build does not start on
        // the data of the first.
        EXPECT_EQ(build("online" + std::to_string(++runs), result),
                  (std::vector<std::string>{world::kHomeUrl}))
            << what << result.output;
        EXPECT_EQ(result.exitCode, 0) << what;
        EXPECT_TRUE(result.linesWith("EvaluateClick").empty()) << what << result.output;
        EXPECT_EQ(result.linesWith("0 items skipped").size(), 1u) << what << result.output;
    }
    // asked() adds up over both builds, so two homes mean two requests, one for each.
    EXPECT_EQ(pages.asked().size(), homes.size());
}

// Gives the two output files different fates in one build: the pack succeeds while the list fails,
// and the log has to tell them apart by path.
TEST_F(OfflinePackRun, EachFileOfTheBuildIsLoggedWithItsOwnOutcomeAndPath) {
    pages.page(world::kHomeUrl, world::Framework(world::kHomeUrl, {}));
    const std::string folder = data("online");
    // A folder where the translators' list would go: that file alone cannot be written.
    fs::create_directories(fs::path(folder) / "ToTranslateList.txt");
    const auto result = run(folder, {"--build-offline-pack", "--frames", "20000"});
    // A list that could not be written does not turn the exit code into a failure.
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.linesWith("Offline pack written: " + folder + "/Resources/offdata.txt").size(), 1u)
        << result.output;
    EXPECT_EQ(result.linesWith("ToTranslateList not written: " + folder + "/ToTranslateList.txt").size(), 1u)
        << result.output;
    EXPECT_TRUE(result.linesWith("nothing written").empty()) << result.output;
    // Reading the pack back shows that the failed list did not spoil it.
    EXPECT_TRUE(KES::OfflinePackReader::Read(
                    atlas::test::readFile((fs::path(folder) / "Resources" / "offdata.txt").string()))
                    .ok());
}

TEST_F(OfflinePackRun, APuzzleReachedFromTwoCompositionsIsOpenedOnce) {
    using world::Item;
    // Two compositions on the home, whose records below both name the puzzle skull-parts, so its
    // page lpa=skull-parts can be reached twice.
    pages.page(world::kHomeUrl, world::Framework(world::kHomeUrl, {Item("42", "F", "Skull", "lex=42", true),
                                                                   Item("43", "F", "Jaw", "lex=43", true)}));
    pages.page("lpa=skull-parts", world::PuzzlePage("lpa=skull-parts"));
    content->put("ITEM#42_xml", world::CompositionWithPuzzle("ITEM#42_xml", "skull-parts"));
    content->put("ITEM#43_xml", world::CompositionWithPuzzle("ITEM#43_xml", "skull-parts"));
    AtlasRun result;
    EXPECT_EQ(build("online", result), (std::vector<std::string>{world::kHomeUrl, "lpa=skull-parts"}))
        << result.output;
    // Shows that the second composition was opened as well; otherwise a single puzzle start would
    // prove nothing.
    EXPECT_EQ(result.linesWith("EvaluateClick  bw_item lex=43").size(), 1u) << result.output;
    EXPECT_EQ(result.linesWith("STARTING PUZZZLE URL  lpa=skull-parts").size(), 1u) << result.output;
    EXPECT_EQ(result.linesWith("FINISHING PUZZZLE URL  lpa=skull-parts").size(), 1u) << result.output;
    // The peer saw the puzzle's page asked for once, which the pack alone cannot show because its
    // URLs are keys.
    EXPECT_EQ(pages.asked(), (std::vector<std::string>{world::kHomeUrl, "lpa=skull-parts"}));
}

TEST_F(OfflinePackRun, AnAlbumWhosePageNeverComesIsSkippedAndTheBuildGoesOn) {
    using world::Item;
    // Appended, so the peer's address written by SetUp stays. The low limit keeps the wait for the
    // missing page short.
    std::ofstream(dir / "run.conf", std::ios::app) << "offline_build_wait_limit = 2\n";
    // The broken album stands first, so the builder has to get past it to reach the good one.
    pages.page(world::kHomeUrl,
               world::Framework(world::kHomeUrl, {Item("9", "G", "Broken", "bwg=9"),
                                                  Item("7", "G", "Skeleton", world::kAlbumUrl)}));
    pages.fail("bwg=9");
    AtlasRun result;
    // The failed page is left out of the pack, and the album listed after it is there.
    EXPECT_EQ(build("online", result), (std::vector<std::string>{world::kAlbumUrl, world::kHomeUrl}))
        << result.output;
    EXPECT_EQ(result.linesWith("album bwg=9 never came up; skipped").size(), 1u) << result.output;
    EXPECT_EQ(result.linesWith("1 items skipped").size(), 1u) << result.output;
}

TEST_F(OfflinePackRun, AnAlbumLeadingBackToTheHomeIsNotWalkedRoundForEver) {
    using world::Item;
    // Replaces the album with one whose only item opens the home, which closes a circle: bwm=0 to
    // bwg=7 and back to bwm=0.
    pages.page(world::kAlbumUrl,
               world::Framework(world::kAlbumUrl, {Item("1", "G", "Home", world::kHomeUrl)}));
    AtlasRun result;
    EXPECT_EQ(build("online", result), (std::vector<std::string>{world::kAlbumUrl, world::kHomeUrl}))
        << result.output;
    EXPECT_EQ(result.linesWith("bwm=0 leads back to itself; not walked again").size(), 1u) << result.output;
    // Turning back at a page already on the way does not count as a skipped item.
    EXPECT_EQ(result.linesWith("0 items skipped").size(), 1u) << result.output;
}

// Puts a file where the pack goes, ends the run in the middle of the walk and expects the file to
// be untouched.
TEST_F(OfflinePackRun, ABuildThatDoesNotFinishLeavesTheEarlierPackAsItWas) {
    const std::string folder = data("online");
    const atlas::test::Bytes earlier = atlas::test::bytesOf("an earlier pack");
    const std::string packPath = (fs::path(folder) / "Resources" / "offdata.txt").string();
    fs::create_directories(fs::path(packPath).parent_path());
    // These bytes are no real pack, so even a partly written new one would differ from them.
    atlas::test::writeFile(packPath, earlier);
    // The walk still waits for the album's page (60 s of frame time) when the run ends (23 s).
    pages.fail(world::kAlbumUrl);
    // 1500 frames of 1/64 s make about 23.4 s, well inside the wait for the album; --fixed-step
    // keeps that so on a fast or a slow machine.
    const auto result = run(folder, {"--build-offline-pack", "--frames", "1500", "--fixed-step"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // The walk had really begun, so the file is not unchanged merely because the builder never
    // started.
    EXPECT_EQ(result.linesWith("EvaluateClick  bw_item bwg=7").size(), 1u) << result.output;
    EXPECT_TRUE(result.linesWith("Offline pack written").empty()) << result.output;
    EXPECT_EQ(atlas::test::readFile(packPath), earlier);
}

TEST_F(OfflinePackRun, OnAPageThatMakesPuzzlesACompositionIsAddedToTheSceneWithoutAClick) {
    using world::Item;
    // The page carries createpuzzle set to True, and that field alone sets this home apart from an
    // ordinary one with a composition.
    pages.page(world::kHomeUrl, world::Framework(world::kHomeUrl, {Item("42", "F", "Skull", "lex=42", true)},
                                                 world::Field("createpuzzle", "True")));
    AtlasRun result;
    EXPECT_EQ(build("online", result), (std::vector<std::string>{world::kHomeUrl})) << result.output;
    EXPECT_TRUE(result.linesWith("EvaluateClick").empty()) << result.output;
    // With no click logged, the completed download shows that the composition was still loaded for
    // the pack.
    EXPECT_EQ(result.linesWith("DATA DOWNLOAD COMPLETED").size(), 1u) << result.output;
    EXPECT_EQ(result.linesWith("0 items skipped").size(), 1u) << result.output;
}

} // namespace
