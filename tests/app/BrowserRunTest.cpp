// The browser panel in the running atlas, against the loopback HTTPS peer: the home page's cards
// with the thumbnails the peer serves as JPEG texture records, a scripted click on an album and
// back again to the home page where it was scrolled to, a click on a composition card, and the
// picture of the panel against its golden image.
#include "AtlasProcess.h"

#include "core/EncBase64.h"
#include "peer/AccountServer.h"
#include "peer/BrowsePages.h"
#include "peer/ContentServer.h"
#include "peer/LoopbackServer.h"
#include "peer/ReplyBuilder.h"
#include "peer/TestCa.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/PngCodec.h"
#include "support/platform/GoldenImage.h"
#include "support/system/RunConfigText.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using namespace atlas::peer;
using atlas::test::AtlasRun;
using atlas::test::runAtlas;

std::string B64(const std::string& s) {
    return KES::ENC_lib::UTF8ToBase64(s);
}

struct Card {
    const char* id;
    const char* title;
    bool album;                    // an album opens its page; a composition loads its document
    std::array<uint8_t, 3> colour; // of its thumbnail
};

// Seven cards of strong, far-apart colours: each thumbnail is found in the picture by its colour.
constexpr std::array<Card, 7> kHome{{
    {"10", "Heart", true, {230, 30, 30}},
    {"11", "Lungs", false, {30, 200, 30}},
    {"12", "Liver", true, {30, 30, 230}},
    {"13", "Kidney", false, {230, 230, 30}},
    {"14", "Brain", true, {230, 30, 230}},
    {"15", "Skull", false, {30, 220, 220}},
    {"16", "Spine", false, {250, 140, 20}},
}};

std::string ItemXml(const Card& c) {
    std::string xml = "<item><id>" + B64(c.id) + "</id><title>" + B64(std::string("#EN") + c.title + "EN#") +
                      "</title><img_id>" + B64("self") + "</img_id><version>" + B64("v1") + "</version>";
    if (c.album)
        return xml + "<tipo>" + B64("G") + "</tipo><onclick>" + B64(std::string("bwg=") + c.id) +
               "</onclick></item>";
    return xml + "<tipo>" + B64("F") + "</tipo><xml_id>" + B64("self") + "</xml_id><onclick>" +
           B64(std::string("lex=") + c.id) + "</onclick></item>";
}

// Tab-tree rows `first`..`last`, indented by turns.
std::string TreeItems(int first, int last) {
    std::string xml;
    for (int i = first; i <= last; ++i)
        xml += "<item><id>" + B64("t" + std::to_string(i)) + "</id><title>" +
               B64("#ENSystem " + std::to_string(i) + "EN#") + "</title><onclick>" +
               B64("lpex=t" + std::to_string(i)) + "</onclick><tab>" + B64(std::to_string(i % 3)) +
               "</tab></item>";
    return xml;
}

// A grid of the seven cards and a tab tree long enough for the list to scroll, with a next page.
std::string HomePage() {
    std::string xml = "<framework><url>" + B64("bwm=0") + "</url><interfaz>" + B64("browser") +
                      "</interfaz><divs><div><style>" + B64("grid") + "</style><items>";
    for (const auto& c : kHome)
        xml += ItemXml(c);
    xml += "</items></div><div><title>" + B64("#ENSystemsEN#") + "</title><style>" + B64("tabtree") +
           "</style><grow>" + B64("bwm=0_page2") + "</grow><items>" + TreeItems(0, 13);
    return xml + "</items></div></divs></framework>";
}

std::string SecondPage() {
    return "<framework><url>" + B64("bwm=0_page2") + "</url><interfaz>" + B64("browser") +
           "</interfaz><divs><div><style>" + B64("tabtree") + "</style><items>" + TreeItems(14, 15) +
           "</items></div></divs></framework>";
}

std::string AlbumPage(const std::string& id) {
    return "<framework><url>" + B64("bwg=" + id) + "</url><interfaz>" + B64("browser") +
           "</interfaz><divs><div><title>" + B64("#ENAlbum " + id + "EN#") + "</title><style>" + B64("grid") +
           "</style><items><item><id>" + B64("20") + "</id><title>" + B64("#ENInsideEN#") + "</title><tipo>" +
           B64("G") + "</tipo></item></items></div></divs></framework>";
}

// A texture record holding a small JPEG of one colour.
std::string ThumbnailRecord(const std::string& id, const std::array<uint8_t, 3>& colour) {
    platform::Image image;
    image.width = image.height = 200;
    for (int i = 0; i < image.width * image.height; ++i)
        image.rgba.insert(image.rgba.end(), {colour[0], colour[1], colour[2], 255});
    const auto jpeg = platform::JpegCodec::encode(image, 95);
    const std::string b64 = KES::ENC_lib::Base64Encode(KES::ENC_lib::Bytes(jpeg.begin(), jpeg.end()));
    return ReplyBuilder::contentRecord("TEXTURE", "TEXTURE", id,
                                       "  <TEXTURE>\n    <AssetBundle>" + b64 +
                                           "</AssetBundle>\n    <tipo>0</tipo>\n  </TEXTURE>\n");
}

class BrowserRunBase : public ::testing::Test {
  protected:
    void SetUp() override {
        atlas::test::installTestSecrets();
        ::setenv("LC_ALL", "en_GB.UTF-8", 1);
        ASSERT_TRUE(ca.ok());
        content = std::make_unique<ContentServer>(PeerKeys::fromRunConfig());
        accounts.install(content->router());
        pages.install(content->router());
        pages.page("bwm=0", HomePage());
        pages.page("bwm=0_page2", SecondPage());
        for (const auto& c : kHome) {
            content->put(std::string("ITEM#") + c.id + "_img",
                         ThumbnailRecord(std::string("ITEM#") + c.id + "_img", c.colour));
            if (c.album) pages.page(std::string("bwg=") + c.id, AlbumPage(c.id));
        }
        server = std::make_unique<LoopbackServer>(ca, content->handler(), std::chrono::seconds(120));
        ASSERT_TRUE(server->ok());
        accounts.welcome(AccountServer::welcomeXml(server->baseUrl()));
        dir = fs::temp_directory_path() / ("atlas-browser-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "data");
        std::ofstream(dir / "run.conf") << atlas::test::runConfigText(server->baseUrl(), ca.caFile());
    }
    void TearDown() override {
        ::unsetenv("LC_ALL");
        server.reset();
        fs::remove_all(dir);
    }
    AtlasRun run(long frames, std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless",
                                      "--frames",
                                      std::to_string(frames),
                                      "--config",
                                      (dir / "run.conf").string(),
                                      "--data-dir",
                                      (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runAtlas(args);
    }
    std::string script(const std::string& text) {
        std::ofstream(dir / "input.script") << text;
        return (dir / "input.script").string();
    }

    TestCa ca;
    AccountServer accounts;
    BrowsePages pages;
    std::unique_ptr<ContentServer> content;
    std::unique_ptr<LoopbackServer> server;
    fs::path dir;
};

using BrowserRun = BrowserRunBase;
using GlBrowserRun = BrowserRunBase;

// The index of the first output line holding `fragment` at or after line `from`; -1 if none.
long LineOf(const AtlasRun& run, const std::string& fragment, long from = 0) {
    long index = 0;
    std::size_t start = 0;
    while (start < run.output.size()) {
        const std::size_t end = std::min(run.output.find('\n', start), run.output.size());
        if (index >= from && run.output.substr(start, end - start).find(fragment) != std::string::npos)
            return index;
        start = end + 1;
        ++index;
    }
    return -1;
}

TEST_F(BrowserRun, AnAlbumOpensWithAStepBackReturnsWhereTheListWasAndACompositionCardLoadsItsDocument) {
    // Positions are pointer pixels (origin bottom left) on the 1280 x 720 screen. The list is
    // turned down 100 pixels and the album "Brain" (second row) opened; after back, a row of the
    // tab tree is pressed where the restored list shows it; then the list is turned to its end
    // and back to the top, and the composition "Skull" (second row) is clicked.
    const auto input = script("wait 800\nmove 640 400\naxis \"Mouse ScrollWheel\" -0.2\nwait 200\n"
                              "click 480 510\nwait 600\nclick \"Back\"\nwait 300\nclick 200 278\nwait 100\n"
                              "move 640 400\naxis \"Mouse ScrollWheel\" -1\nwait 400\n"
                              "axis \"Mouse ScrollWheel\" 2\nwait 200\nclick 658 410\nwait 600\n");
    const auto result = run(3100, {"--input-script", input});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Back is served from memory; the end of the list coming into view fetches its next page once.
    EXPECT_EQ(pages.asked(), (std::vector<std::string>{"bwm=0", "bwg=14", "bwm=0_page2"}));
    for (const auto& c : kHome)
        EXPECT_EQ(content->timesAsked(std::string("ITEM#") + c.id + "_img"), 1) << c.id;

    const long album = LineOf(result, "Browse: bwg=14");
    ASSERT_GE(album, 0) << result.output;
    const long back = LineOf(result, "browserurlbwm=0", album);
    ASSERT_GT(back, album) << result.output;
    // That point holds the third row of the tab tree only where the list is turned down 100
    // pixels again; at the top of the list it holds the section's title.
    const long row = LineOf(result, "EvaluateClick  bw_item lpex=t2", back);
    EXPECT_GT(row, back) << result.output;
    const long composition = LineOf(result, "EvaluateClick  bw_item lex=15", back);
    ASSERT_GT(composition, back) << result.output;
    EXPECT_GT(LineOf(result, "ITEM#15_xml", composition), composition) << result.output;
    const long paged = LineOf(result, "FusionateFW", back);
    EXPECT_GT(paged, back) << result.output;
    EXPECT_GT(composition, paged) << result.output;
    EXPECT_TRUE(result.linesWith("has no section").empty()) << result.output;
}

// Where each colour lies in the picture: its pixel count and the centre of its box.
struct Spot {
    int pixels = 0;
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    float cy() const { return (y0 + y1) / 2.f; }
};

Spot Find(const platform::Image& image, const std::array<uint8_t, 3>& colour) {
    Spot s;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            bool near = true;
            for (int k = 0; k < 3; ++k)
                near = near && std::abs(p[k] - colour[k]) <= 24;
            if (!near) continue;
            ++s.pixels;
            s.x0 = std::min(s.x0, x), s.x1 = std::max(s.x1, x);
            s.y0 = std::min(s.y0, y), s.y1 = std::max(s.y1, y);
        }
    return s;
}

TEST_F(GlBrowserRun, TheHomePageShowsThePeersThumbnailsInRowsOfFourAndThree) {
    const std::string shot = (dir / "home.png").string();
    const auto result = run(2000, {"--screenshot", shot});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ASSERT_EQ(result.linesWith("First scene: browser home").size(), 1u) << result.output;
    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image.has_value());

    std::array<Spot, 7> spots;
    for (std::size_t i = 0; i < kHome.size(); ++i) {
        spots[i] = Find(*image, kHome[i].colour);
        // A thumbnail covers most of its card, about 170 pixels square.
        EXPECT_GT(spots[i].pixels, 15000) << kHome[i].title << ": the peer's thumbnail, not the placeholder";
    }
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_NEAR(spots[i].cy(), spots[0].cy(), 2) << kHome[i].title;
    for (std::size_t i = 5; i < 7; ++i)
        EXPECT_NEAR(spots[i].cy(), spots[4].cy(), 2) << kHome[i].title;
    EXPECT_GT(spots[4].cy(), spots[0].cy() + 50) << "the second row lies under the first";
    EXPECT_LT(spots[0].x0, spots[1].x0);

    // Text is drawn by the GUI layer's rasteriser and the thumbnails pass through JPEG and
    // bilinear scaling: a few edge pixels may differ by a whole step between drivers, the picture
    // as a whole hardly at all.
    atlas::test::GoldenLimits limits;
    limits.maxDifference = 96;
    limits.maxMean = 1.5;
    limits.pixelTolerance = 16;
    limits.maxShareOff = 0.01;
    EXPECT_TRUE(atlas::test::matchesGolden(*image, "app/golden", "browser_home", limits));
}

} // namespace
