// The sample atlas as `make run` opens it: the content tool writes the foot skeleton's pack, and
// the atlas's offline edition opens it from the browser home, orbits, picks the calcaneus and
// shows its name, with no request sent; the last frame matches its golden picture. The card
// pictures are the atlas's own captures of the opened compositions.
#include "AtlasProcess.h"

#include "CapturedThumbnail.h"
#include "SampleSourceFolder.h"
#include "browser/BwDiv.h"
#include "browser/BwFramework.h"
#include "browser/BwItem.h"
#include "core/EncBase64.h"
#include "net/CacheIndex.h"
#include "net/CacheReader.h"
#include "net/GV_packs_OFFMODE.h"
#include "peer/LoopbackServer.h"
#include "peer/PeerRouter.h"
#include "peer/TestCa.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/PngCodec.h"
#include "platform/http/CurlTransport.h"
#include "platform/storage/SettingsStore.h"
#include "support/platform/GoldenImage.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using namespace atlas::peer;
using atlas::test::AtlasRun;

fs::path Tool() {
    return fs::path(ATLAS_BUILD_DIR) / "tools/sample-atlas/sample-atlas";
}

AtlasRun RunTool(const std::vector<std::string>& args) {
    return atlas::test::runProgram(Tool().string(), args);
}

// The text of one record of a pack, as the atlas finds it once the pack is unpacked.
std::string PackRecord(const fs::path& pack, const std::string& id) {
    std::ifstream in(pack, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    atlas::test::TempDataFolder folder;
    KES::GV_packs::OFFMODE offline;
    if (!offline.Deserialize(bytes, true)) return "";
    KES::CACHE_lib::VolatilCache_Prepare();
    const auto text = KES::CACHE_lib::ReadDataCache(KES::ENLACER_lib::ResourceInf(id));
    return text ? std::string(text->begin(), text->end()) : "";
}

// Where the brain lies in a screenshot: the rows and columns that many lit pixels cross (a label's
// box or leader line crosses too few to count), and how much of it is blown out to white.
struct Silhouette {
    int top = -1, bottom = -1, left = -1, right = -1;
    float lowestRowCentre = 0; // across the bottom row
    float whiteShare = 0;      // of the lit pixels inside the box
};

bool Lit(const platform::Image& image, int x, int y) {
    const auto* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return std::max({p[0], p[1], p[2]}) > 60;
}

// The first and last of `lines` lines (each `length` pixels, pixel i of line j lit when
// lit(j, i)) holding at least `minimum` lit pixels; -1 when none does.
template <class LitAt> std::pair<int, int> LitSpan(int lines, int length, int minimum, LitAt lit) {
    std::pair<int, int> span{-1, -1};
    for (int j = 0; j < lines; ++j) {
        int n = 0;
        for (int i = 0; i < length; ++i)
            n += lit(j, i);
        if (n < minimum) continue;
        if (span.first < 0) span.first = j;
        span.second = j;
    }
    return span;
}

Silhouette SilhouetteOf(const platform::Image& image) {
    constexpr int kRowPixels = 150, kColumnPixels = 60;
    Silhouette s;
    std::tie(s.top, s.bottom) =
        LitSpan(image.height, image.width, kRowPixels, [&](int y, int x) { return Lit(image, x, y); });
    std::tie(s.left, s.right) =
        LitSpan(image.width, image.height, kColumnPixels, [&](int x, int y) { return Lit(image, x, y); });
    if (s.top < 0 || s.left < 0) return s;
    float sum = 0, count = 0, lit = 0, white = 0;
    for (int x = s.left; x <= s.right; ++x)
        if (Lit(image, x, s.bottom)) sum += static_cast<float>(x), ++count;
    s.lowestRowCentre = count > 0 ? sum / count : 0;
    for (int y = s.top; y <= s.bottom; ++y)
        for (int x = s.left; x <= s.right; ++x) {
            if (!Lit(image, x, y)) continue;
            const auto* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            ++lit;
            white += std::min({p[0], p[1], p[2]}) >= 250;
        }
    s.whiteShare = lit > 0 ? white / lit : 1;
    return s;
}

class GlSampleRun : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("LC_ALL", "en_GB.UTF-8", 1);
        atlas::test::installTestSecrets();
        ASSERT_TRUE(ca.ok());
        router = std::make_unique<PeerRouter>(PeerKeys::fromRunConfig());
        server = std::make_unique<LoopbackServer>(ca, router->handler(), std::chrono::seconds(120));
        ASSERT_TRUE(server->ok());
        dir = fs::temp_directory_path() / ("atlas-sample-run-" + std::to_string(::getpid()));
        fs::create_directories(dir / "data");
        const auto& s = atlas::test::testSecrets();
        // A server that is there, so that any request would reach it and be counted.
        std::ofstream(dir / "run.conf")
            << "field_protection_key = " << s.fieldKey << "\n"
            << "default_aes_key = \"" << s.defaultKey << "\"\n"
            << "default_aes_iv = \"" << s.defaultIV << "\"\n"
            << "main_server = " << server->baseUrl() << "\n"
            << platform::CurlTransport::kExtraCaSetting << " = " << ca.caFile() << "\n"
            << "offline_pack = " << (dir / "offdata.txt").string() << "\n";
    }
    void TearDown() override {
        ::unsetenv("LC_ALL");
        server.reset();
        fs::remove_all(dir);
    }

    TestCa ca;
    std::unique_ptr<PeerRouter> router;
    std::unique_ptr<LoopbackServer> server;
    fs::path dir;
};

TEST_F(GlSampleRun, TheFootSkeletonOpensFromTheHomePageAndItsCalcaneusIsNamedWithNoRequestSent) {
    const auto tool = RunTool({"--only", "foot", "--sources", sample::SampleSourceFolder(), "--out",
                               (dir / "offdata.txt").string()});
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    EXPECT_EQ(tool.linesWith("Foot skeleton: 26 parts").size(), 1u) << tool.output;

    const std::string script = std::string(ATLAS_SOURCE_DIR) + "/tests/sample/scripts/sample-foot.script";
    const std::string shot = (dir / "last.png").string();
    const auto run = atlas::test::runAtlas(
        {"--offline", "--headless", "--fixed-step", "--config", (dir / "run.conf").string(), "--data-dir",
         (dir / "data").string(), "--input-script", script, "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.linesWith("Check offdata - Offline data FOUND").size(), 1u) << run.output;
    EXPECT_EQ(run.linesWith("EvaluateClick  bw_item lex=1001").size(), 1u) << run.output;
    EXPECT_EQ(run.linesWith("FlashMsg: Calcaneus").size(), 1u) << run.output;
    // A structure named on a click is an ordinary event, and this run has no failure at all.
    EXPECT_EQ(run.linesWith("[message] Calcaneus  *").size(), 1u) << run.output;
    EXPECT_TRUE(run.linesWith("[error]").empty()) << run.output;
    // The scene's saved state lists the composition's labels, the calcaneus's among them.
    EXPECT_NE(atlas::test::lastStoredScene((dir / "data").string()).find("<texto>#ENCalcaneusEN#"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(run.linesWith("REQUEST").empty()) << run.output;
    EXPECT_EQ(server->requestCount(), 0);

    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image) << run.output;
    EXPECT_TRUE(atlas::test::matchesGolden(*image, "sample/golden", "sample_foot_calcaneus",
                                           atlas::test::kScreenLimits));
}

// A run ended from the toolbar's exit is an orderly end: its last frame is the screenshot.
TEST_F(GlSampleRun, TheToolbarsExitEndsTheRunWithItsScreenshotWritten) {
    const auto tool = RunTool({"--only", "foot", "--sources", sample::SampleSourceFolder(), "--out",
                               (dir / "offdata.txt").string()});
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    const std::string script =
        std::string(ATLAS_SOURCE_DIR) + "/tests/sample/scripts/exit-from-toolbar.script";
    const std::string shot = (dir / "last.png").string();
    const auto run = atlas::test::runAtlas(
        {"--offline", "--headless", "--fixed-step", "--config", (dir / "run.conf").string(), "--data-dir",
         (dir / "data").string(), "--input-script", script, "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto ran = run.linesWith("Ran ");
    ASSERT_EQ(ran.size(), 1u) << run.output;
    // The click on "Exit" comes some 190 frames in; the script goes on for 200 more.
    EXPECT_LT(std::stol(ran[0].substr(ran[0].find("Ran ") + 4)), 250) << ran[0];
    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image) << run.output;
    EXPECT_EQ(image->width, 1280);
}

// The foot skeleton cut through the calcaneus from the central menu, then slid from the cut
// slider's handle: each bone takes the sagittal plane (the undo snapshot lists it for all 26),
// the slide moves them all, and the last frame matches its golden picture.
TEST_F(GlSampleRun, TheFootSkeletonIsCutFromTheCentralMenuAndTheSliderMovesThePlane) {
    const auto tool = RunTool({"--only", "foot", "--sources", sample::SampleSourceFolder(), "--out",
                               (dir / "offdata.txt").string()});
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    const std::string shot = (dir / "cuts.png").string();
    const auto run = atlas::test::runAtlas(
        {"--offline", "--headless", "--fixed-step", "--config", (dir / "run.conf").string(), "--data-dir",
         (dir / "data").string(), "--input-script",
         std::string(ATLAS_SOURCE_DIR) + "/tests/sample/scripts/sample-foot-cuts.script", "--screenshot",
         shot});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.linesWith("EvaluateClick  bw_item lex=1001").size(), 1u) << run.output;
    EXPECT_EQ(run.linesWith("Set_MouseTool deslizando_plano").size(), 1u) << run.output;
    // A snapshot after the cut and one after the slide; the last is kept in the settings store.
    EXPECT_GE(run.linesWith("Last scene stored").size(), 2u) << run.output;
    EXPECT_TRUE(run.linesWith("REQUEST").empty()) << run.output;
    const platform::SettingsStore settings((dir / "data" / "settings.sqlite").string());
    const auto document = KES::ENC_lib::Base64ToUTF8(settings.getString("LastState_XML"));
    ASSERT_TRUE(document.ok()) << document.error;
    // Every bone holds the sagittal plane x = 9.7599, its offset moved by the slide.
    int slid = 0;
    for (std::size_t at = 0; (at = document.value.find("<BP>,1,0,0,9.7599,-", at)) != std::string::npos; ++at)
        ++slid;
    EXPECT_EQ(slid, 26) << document.value;

    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image) << run.output;
    EXPECT_TRUE(
        atlas::test::matchesGolden(*image, "sample/golden", "sample_foot_cuts", atlas::test::kScreenLimits));
}

// A new label pinned on the foot and named: 4 held over a bone without a label (the label panel
// of the central menu), the new-label button, a long press on the new marker (the label editor
// opens), a name typed into its text area and Escape (the editor commits and closes). Nothing is
// requested; the last frame shows the labels in view with the typed name.
TEST_F(GlSampleRun, ANewLabelIsPinnedOnTheFootAndNamedInTheLabelEditor) {
    const auto tool = RunTool({"--only", "foot", "--sources", sample::SampleSourceFolder(), "--out",
                               (dir / "offdata.txt").string()});
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    const std::string shot = (dir / "label.png").string();
    const auto run = atlas::test::runAtlas(
        {"--offline", "--headless", "--fixed-step", "--config", (dir / "run.conf").string(), "--data-dir",
         (dir / "data").string(), "--input-script",
         std::string(ATLAS_SOURCE_DIR) + "/tests/sample/scripts/sample-foot-label.script", "--screenshot",
         shot});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.linesWith("HitLabel  ").size(), 1u) << run.output;
    EXPECT_EQ(run.linesWith("OnLabelLargeClick").size(), 1u) << run.output;
    EXPECT_TRUE(run.linesWith("REQUEST").empty()) << run.output;
    EXPECT_EQ(server->requestCount(), 0);

    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image) << run.output;
    EXPECT_TRUE(atlas::test::matchesGolden(*image, "sample/golden", "sample_foot_new_label",
                                           atlas::test::kScreenLimits));
}

// The calcaneus coloured from the colour panel's picture, then given one colour ball in the
// colour-ball editor, made larger, and painted at full size by OK.
TEST_F(GlSampleRun, TheCalcaneusIsColouredAndPaintedFromTheColourPanel) {
    const auto tool = RunTool({"--only", "foot", "--sources", sample::SampleSourceFolder(), "--out",
                               (dir / "offdata.txt").string()});
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    const std::string shot = (dir / "colour.png").string();
    const auto run = atlas::test::runAtlas(
        {"--offline", "--headless", "--fixed-step", "--config", (dir / "run.conf").string(), "--data-dir",
         (dir / "data").string(), "--input-script",
         std::string(ATLAS_SOURCE_DIR) + "/tests/sample/scripts/sample-foot-colour.script", "--screenshot",
         shot});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The click, "+" and OK each paint the one ball.
    EXPECT_EQ(run.linesWith("Refresh_TEXURECOLOR  count_cp 1").size(), 3u) << run.output;
    EXPECT_EQ(run.linesWith("Refresh_TEXURECOLOR  count_cp 0").size(), 1u) << run.output;
    EXPECT_TRUE(run.linesWith("REQUEST").empty()) << run.output;
    const platform::SettingsStore settings((dir / "data" / "settings.sqlite").string());
    const auto document = KES::ENC_lib::Base64ToUTF8(settings.getString("LastState_XML"));
    ASSERT_TRUE(document.ok()) << document.error;
    // The scene kept in the settings store is the last one recorded in dissection: after the
    // pick, before the editor opened (the editor records its own while still editing).
    EXPECT_NE(document.value.find("<OC>"), std::string::npos) << document.value;

    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image) << run.output;
    EXPECT_TRUE(atlas::test::matchesGolden(*image, "sample/golden", "sample_foot_colour",
                                           atlas::test::kScreenLimits));
}

// The toolbars played by position on the foot: undo after a change, the name tool dragged onto
// the calcaneus, the browser from the B key and closed again, and the left bar opened with its
// captions; the last frame shows both bars and the orientation cube.
TEST_F(GlSampleRun, TheToolbarButtonsActOnTheFootByPosition) {
    const auto tool = RunTool({"--only", "foot", "--sources", sample::SampleSourceFolder(), "--out",
                               (dir / "offdata.txt").string()});
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    const std::string script = std::string(ATLAS_SOURCE_DIR) + "/tests/sample/scripts/toolbar-foot.script";
    const std::string shot = (dir / "last.png").string();
    const auto run = atlas::test::runAtlas(
        {"--offline", "--headless", "--fixed-step", "--config", (dir / "run.conf").string(), "--data-dir",
         (dir / "data").string(), "--input-script", script, "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.linesWith("Prev State in mode ACTUALIZAR").size(), 1u) << run.output;
    EXPECT_EQ(run.linesWith("FlashMsg: Calcaneus").size(), 1u) << run.output;
    EXPECT_FALSE(run.linesWith("TOOGLE_GUI_BROWSER").empty()) << run.output;
    EXPECT_TRUE(run.linesWith("REQUEST").empty()) << run.output;
    EXPECT_EQ(server->requestCount(), 0);

    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image) << run.output;
    EXPECT_TRUE(atlas::test::matchesGolden(*image, "sample/golden", "sample_foot_toolbars",
                                           atlas::test::kScreenLimits));
}

// A quiz on the foot: a fifth label pinned from the label panel, the quiz started from its quiz
// button, every marker shown clicked in turn (the asked label is drawn at random, so only the
// counts are checked) and Escape; the labels are then drawn as before the quiz.
TEST_F(GlSampleRun, AQuizOnTheFootAsksEveryVisibleLabelOnceAndEscapeRestoresTheLabels) {
    const auto tool = RunTool({"--only", "foot", "--sources", sample::SampleSourceFolder(), "--out",
                               (dir / "offdata.txt").string()});
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    const std::string script =
        std::string(ATLAS_SOURCE_DIR) + "/tests/sample/scripts/sample-foot-quiz.script";
    const std::string shot = (dir / "quiz.png").string();
    const auto run = atlas::test::runAtlas(
        {"--offline", "--headless", "--fixed-step", "--config", (dir / "run.conf").string(), "--data-dir",
         (dir / "data").string(), "--input-script", script, "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.linesWith("TEST_Script.CurrentLabelIndex ").size(), 1u) << run.output;
    EXPECT_EQ(run.linesWith("FIN DEL TEST").size(), 1u) << run.output;
    // The count lines "answered    seen": one per question, the answers rising by one to "N    N".
    std::vector<std::pair<int, int>> counts;
    for (const auto& line : run.linesWith("    ")) {
        int answered = -1, seen = -1;
        char rest = 0;
        if (std::sscanf(line.c_str(), "[message] %d    %d%c", &answered, &seen, &rest) == 2)
            counts.emplace_back(answered, seen);
    }
    ASSERT_GE(counts.size(), 4u) << run.output;
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(counts[i].first, static_cast<int>(i)) << run.output;
    EXPECT_EQ(counts.back().first, counts.back().second) << run.output;
    EXPECT_TRUE(run.linesWith("REQUEST").empty()) << run.output;
    EXPECT_EQ(server->requestCount(), 0);

    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image) << run.output;
    EXPECT_TRUE(atlas::test::matchesGolden(*image, "sample/golden", "sample_foot_after_quiz",
                                           atlas::test::kScreenLimits));
}

// The sample's page opens from the home page (the full-width browser gives way to it): its heading, the
// picture with its two points and a point's label flashed, and the table of bones; then its
// table opens in the table panel. Nothing is requested.
class GlSamplePage : public GlSampleRun {
  protected:
    // Runs `script` on the foot pack; the screenshot, or nothing when the run failed.
    std::optional<platform::Image> Run(const std::string& script, atlas::test::AtlasRun& run) {
        const auto tool = RunTool({"--only", "foot", "--sources", sample::SampleSourceFolder(), "--out",
                                   (dir / "offdata.txt").string()});
        EXPECT_EQ(tool.exitCode, 0) << tool.output;
        const std::string shot = (dir / (script + ".png")).string();
        run = atlas::test::runAtlas(
            {"--offline", "--headless", "--fixed-step", "--config", (dir / "run.conf").string(), "--data-dir",
             (dir / "data").string(), "--input-script",
             std::string(ATLAS_SOURCE_DIR) + "/tests/sample/scripts/" + script + ".script", "--screenshot",
             shot});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.linesWith("EvaluateClick  bw_item lex=1003").size(), 1u) << run.output;
        EXPECT_TRUE(run.linesWith("REQUEST").empty()) << run.output;
        EXPECT_EQ(server->requestCount(), 0);
        auto image = platform::PngCodec::readFile(shot);
        if (!image) return std::nullopt;
        return std::move(*image);
    }
    // Text is drawn anti-aliased and the picture filtered: a few edge pixels may differ between
    // Mesa builds, nothing a reader would see.
};

TEST_F(GlSamplePage, ThePageShowsItsPicturePointsAndTableAndNamesAClickedPoint) {
    atlas::test::AtlasRun run;
    const auto image = Run("sample-page", run);
    ASSERT_TRUE(image) << run.output;
    EXPECT_EQ(run.linesWith("FlashMsg: Calcaneus, the heel bone").size(), 1u) << run.output;
    // The page is read whole and its saved scene holds it.
    EXPECT_TRUE(run.linesWith("HtmlInformation: ").empty()) << run.output;
    EXPECT_TRUE(
        atlas::test::matchesGolden(*image, "sample/golden", "sample_page", atlas::test::kScreenLimits));
}

TEST_F(GlSamplePage, ItsTableOpensInTheTablePanel) {
    atlas::test::AtlasRun run;
    const auto image = Run("sample-table", run);
    ASSERT_TRUE(image) << run.output;
    EXPECT_TRUE(
        atlas::test::matchesGolden(*image, "sample/golden", "sample_table", atlas::test::kScreenLimits));
}

// The brain opens as an anatomy text shows it: from the left (its front to the left, the
// cerebellum low at the back, to the right), the top up, centred, the whole brain in view with
// a margin, and in its colours rather than blown out to white by the atlas's lights.
TEST_F(GlSampleRun, TheBrainOpensUprightSeenFromTheLeftCentredAndInItsColours) {
    const auto tool =
        RunTool({"--sources", sample::SampleSourceFolder(), "--out", (dir / "offdata.txt").string()});
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    const std::string shot = (dir / "brain.png").string();
    const auto run = atlas::test::runAtlas(
        {"--offline", "--headless", "--fixed-step", "--frames", "110", "--config",
         (dir / "run.conf").string(), "--data-dir", (dir / "data").string(), "--input-script",
         std::string(ATLAS_SOURCE_DIR) + "/data/sample/card-1002.script", "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.linesWith("EvaluateClick  bw_item lex=1002").size(), 1u) << run.output;
    EXPECT_NE(
        atlas::test::lastStoredScene((dir / "data").string()).find("<texto>#ENLeft precentral gyrusEN#"),
        std::string::npos)
        << run.output;
    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image) << run.output;

    const Silhouette s = SilhouetteOf(*image);
    ASSERT_GE(s.top, 0);
    const float width = static_cast<float>(s.right - s.left), height = static_cast<float>(s.bottom - s.top);
    const float centreX = static_cast<float>(s.left + s.right) / 2,
                centreY = static_cast<float>(s.top + s.bottom) / 2;
    // Longer front to back than top to bottom: seen from a side, not lying on one.
    EXPECT_GT(width, 1.15f * height);
    // The bottom of the picture is the cerebellum, at the back: right of the middle from the left.
    EXPECT_GT(s.lowestRowCentre, centreX + 0.1f * width);
    EXPECT_NEAR(centreX, image->width / 2.0f, 0.06f * image->width);
    EXPECT_NEAR(centreY, image->height / 2.0f, 0.06f * image->height);
    EXPECT_GT(height, 0.5f * image->height);
    EXPECT_LT(height, 0.8f * image->height);
    EXPECT_LT(s.whiteShare, 0.05f);
}

// The second pass of the pack build: the atlas opens the card from the first pack, and its
// screenshot, fitted to the card, is the picture the pack written again holds.
TEST_F(GlSampleRun, TheCardPictureIsTheAtlassCaptureOfTheOpenedComposition) {
    const std::string sources = sample::SampleSourceFolder();
    const auto drawn =
        RunTool({"--only", "foot", "--sources", sources, "--out", (dir / "offdata.txt").string()});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
    EXPECT_EQ(drawn.linesWith("Foot skeleton: card picture drawn").size(), 1u) << drawn.output;
    fs::create_directories(dir / "captures");
    const std::string capture = (dir / "captures" / "1001.png").string();
    const auto run = atlas::test::runAtlas(
        {"--offline", "--headless", "--fixed-step", "--frames", "110", "--config",
         (dir / "run.conf").string(), "--data-dir", (dir / "data").string(), "--input-script",
         std::string(ATLAS_SOURCE_DIR) + "/data/sample/card-1001.script", "--screenshot", capture});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.linesWith("EvaluateClick  bw_item lex=1001").size(), 1u) << run.output;

    const fs::path captured = dir / "captured.txt";
    const auto made = RunTool({"--only", "foot", "--sources", sources, "--thumbnails",
                               (dir / "captures").string(), "--out", captured.string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    EXPECT_EQ(made.linesWith("Foot skeleton: card picture captured from " + capture).size(), 1u)
        << made.output;
    const std::string picture = PackRecord(captured, "ITEM#1001_img");
    const auto expected = sample::CapturedThumbnailRecord("ITEM#1001_img", capture);
    ASSERT_TRUE(expected) << expected.error;
    EXPECT_EQ(picture, expected.value.text);
    EXPECT_NE(picture, PackRecord(dir / "offdata.txt", "ITEM#1001_img"));

    // Without its capture the card keeps the drawn picture, and the log says so.
    fs::remove(capture);
    const auto fallback = RunTool({"--only", "foot", "--sources", sources, "--thumbnails",
                                   (dir / "captures").string(), "--out", captured.string()});
    ASSERT_EQ(fallback.exitCode, 0) << fallback.output;
    EXPECT_EQ(fallback.linesWith("Foot skeleton: card picture drawn (capture unusable: " + capture).size(),
              1u)
        << fallback.output;
    EXPECT_EQ(PackRecord(captured, "ITEM#1001_img"), PackRecord(dir / "offdata.txt", "ITEM#1001_img"));
}

} // namespace

namespace {

// The pack's page "lpa=foot": a puzzle of three pieces, each a composition of its bones with its
// camera target and bound points, marked by its card's action.
TEST_F(GlSampleRun, TheFootPuzzlePageHoldsThreePiecesWithTargetsAndBoundPoints) {
    const fs::path pack = dir / "offdata.txt";
    const auto tool =
        RunTool({"--only", "foot", "--sources", sample::SampleSourceFolder(), "--out", pack.string()});
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    EXPECT_EQ(tool.linesWith("Foot puzzle: 3 pieces on lpa=foot").size(), 1u) << tool.output;
    std::ifstream in(pack, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    KES::GV_packs::OFFMODE offline;
    {
        atlas::test::TempDataFolder folder;
        ASSERT_TRUE(offline.Deserialize(bytes, false));
    }
    const auto page = offline.FrameworkDocument("lpa=foot");
    ASSERT_TRUE(page);
    KES::BROWSER_lib::bw_framework fw;
    ASSERT_TRUE(fw.deserialize(*page, ""));
    EXPECT_TRUE(fw.createpuzzle);
    EXPECT_EQ(fw.interfaz, KES::BROWSER_lib::bw_framework_interfaz::puzzle);
    EXPECT_EQ(fw.view, KES::BROWSER_lib::bw_framework_view::C);
    ASSERT_EQ(fw.divs.size(), 1u);
    ASSERT_EQ(fw.divs[0]->items.size(), 3u);
    for (const auto& item : fw.divs[0]->items) {
        SCOPED_TRACE(item->id);
        EXPECT_EQ(item->onclick, "lpex=" + item->id);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(PackRecord(pack, "ITEM#" + item->id + "_xml").c_str()));
        const auto environment = doc.document_element().child("ENVIRONMENT");
        EXPECT_TRUE(environment.child("CamaraTarget").child("Posicion").child("x"));
        EXPECT_GT(std::string(environment.child("BOUNDPOINTS").child_value("RANDOM")).size(), 10u);
        EXPECT_TRUE(environment.child("ESTRUCTURES").first_child());
    }
}

// Help on the foot: F1 opens the tutorial beside the left bar, and the pointer resting on the
// calcaneus shows its names beside it.
TEST_F(GlSampleRun, F1OpensTheHelpAndARestingPointerNamesTheCalcaneus) {
    const auto tool = RunTool({"--only", "foot", "--sources", sample::SampleSourceFolder(), "--out",
                               (dir / "offdata.txt").string()});
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    const std::string shot = (dir / "help.png").string();
    const auto run = atlas::test::runAtlas(
        {"--offline", "--headless", "--fixed-step", "--config", (dir / "run.conf").string(), "--data-dir",
         (dir / "data").string(), "--input-script",
         std::string(ATLAS_SOURCE_DIR) + "/tests/sample/scripts/help-foot.script", "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(server->requestCount(), 0);
    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image) << run.output;
    EXPECT_TRUE(
        atlas::test::matchesGolden(*image, "sample/golden", "sample_foot_help", atlas::test::kScreenLimits));
}

// The foot's puzzle: the puzzle button opens the page, the icons fade in over the foot, a tap on
// the tarsals' icon takes the camera there and marks them, and the minus button removes them.
TEST_F(GlSampleRun, ThePuzzleButtonOpensTheFootPuzzleAndMinusRemovesTheTappedPiece) {
    const auto tool = RunTool({"--only", "foot", "--sources", sample::SampleSourceFolder(), "--out",
                               (dir / "offdata.txt").string()});
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    const std::string shot = (dir / "puzzle.png").string();
    const auto run = atlas::test::runAtlas(
        {"--offline", "--headless", "--fixed-step", "--config", (dir / "run.conf").string(), "--data-dir",
         (dir / "data").string(), "--input-script",
         std::string(ATLAS_SOURCE_DIR) + "/tests/sample/scripts/puzzle-foot.script", "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.linesWith("GeneratePuzzleFromFramework  True   lpa=foot").size(), 1u) << run.output;
    EXPECT_EQ(run.linesWith("GUI_SHORTCUTS_Script.ClickOnItem").size(), 1u) << run.output;
    EXPECT_EQ(run.linesWith("FlashMsg: Tarsals").size(), 1u) << run.output;
    EXPECT_EQ(run.linesWith("Composition load asked for: ITEM#1011_xml (mode RESTAR").size(), 1u)
        << run.output;
    EXPECT_EQ(server->requestCount(), 0);
    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image) << run.output;
    EXPECT_TRUE(atlas::test::matchesGolden(*image, "sample/golden", "sample_foot_puzzle",
                                           atlas::test::kScreenLimits));
}

// A screenshot from the camera panel, then the histology editor opened from the toolbar: the
// file lands in the data folder under its time-stamped name, a click on the calcaneus makes bone
// the edited tissue and "Transparente" applies; the last frame shows the editor beside the foot.
TEST_F(GlSampleRun, AScreenshotIsSavedAndTheHistologyEditorEditsTheClickedBone) {
    const auto tool = RunTool({"--only", "foot", "--sources", sample::SampleSourceFolder(), "--out",
                               (dir / "offdata.txt").string()});
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    const std::string shot = (dir / "histology.png").string();
    const auto run = atlas::test::runAtlas(
        {"--offline", "--headless", "--fixed-step", "--config", (dir / "run.conf").string(), "--data-dir",
         (dir / "data").string(), "--input-script",
         std::string(ATLAS_SOURCE_DIR) + "/tests/sample/scripts/sample-foot-capture.script", "--screenshot",
         shot});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int saved = 0;
    for (const auto& e : fs::directory_iterator(dir / "data")) {
        const std::string name = e.path().filename().string();
        saved += name.size() == 9 + 18 + 4 && name.rfind("Kestrova_", 0) == 0 && name.ends_with(".png");
    }
    EXPECT_EQ(saved, 1) << run.output;
    EXPECT_EQ(run.linesWith("GUI_CONTROLLER.GUI_HISTOLOGY set").size(), 1u) << run.output;
    EXPECT_EQ(run.linesWith("FlashMsg: Calcaneus").size(), 1u) << run.output;
    EXPECT_EQ(server->requestCount(), 0);
    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image) << run.output;
    EXPECT_TRUE(atlas::test::matchesGolden(*image, "sample/golden", "sample_foot_histology",
                                           atlas::test::kScreenLimits));
}

// The foot card's picture as a 2D image plane from the command line: the builder asks for it and
// the picture arrives from the pack.
TEST_F(GlSampleRun, TheFootCardsPictureIsShownAsAnImagePlane) {
    const auto tool = RunTool({"--only", "foot", "--sources", sample::SampleSourceFolder(), "--out",
                               (dir / "offdata.txt").string()});
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    const auto run = atlas::test::runAtlas({"--offline", "--headless", "--fixed-step", "--frames", "120",
                                            "--config", (dir / "run.conf").string(), "--data-dir",
                                            (dir / "data").string(), "--image2d", "ITEM#1001_img"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.linesWith("IMG2D loaded ITEM#1001_img").size(), 1u) << run.output;
    EXPECT_EQ(server->requestCount(), 0);
}

// The dialogs on the foot: the on-load message typed in its window, the settings panel's console
// behind ten taps, "GSL" run, then the double-click and GUI scale rows; each choice is stored.
TEST_F(GlSampleRun, TheSettingsPanelStoresItsChoicesAndTheOnLoadMessageIsKept) {
    const auto tool = RunTool({"--only", "foot", "--sources", sample::SampleSourceFolder(), "--out",
                               (dir / "offdata.txt").string()});
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    const std::string shot = (dir / "settings.png").string();
    const auto run = atlas::test::runAtlas(
        {"--offline", "--headless", "--fixed-step", "--config", (dir / "run.conf").string(), "--data-dir",
         (dir / "data").string(), "--input-script",
         std::string(ATLAS_SOURCE_DIR) + "/tests/sample/scripts/settings-foot.script", "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.linesWith("Input script line").empty()) << run.output;
    EXPECT_EQ(run.linesWith("FlashMsg: A structure is now selected with a double click.").size(), 1u)
        << run.output;
    EXPECT_EQ(server->requestCount(), 0);
    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image) << run.output;
    EXPECT_TRUE(atlas::test::matchesGolden(*image, "sample/golden", "sample_foot_settings",
                                           atlas::test::kScreenLimits));
    platform::SettingsStore store((dir / "data" / "settings.sqlite").string());
    EXPECT_FLOAT_EQ(store.getFloat("GUIScale"), 1.25f);
    EXPECT_EQ(store.getString("DoubleClickSelection"), "1");
    const auto scene = KES::ENC_lib::Base64ToUTF8(store.getString("LastState_XML"));
    ASSERT_TRUE(scene);
    EXPECT_NE(scene.value.find("<OnLoadMsg>"), std::string::npos);
    EXPECT_NE(scene.value.find(KES::ENC_lib::UTF8ToBase64("#ENHeel and toesEN#")), std::string::npos)
        << scene.value;
}

// The guided tour's card opens the foot with its timeline, which plays key by key with its
// captions; a press while it rests on the second key stops it there: the phalanges stay hidden,
// the caption goes and the small panel offers to show them again.
TEST_F(GlSampleRun, TheFootTourPlaysItsKeysAndAPressStopsItOnTheSecond) {
    const auto tool = RunTool({"--only", "foot", "--sources", sample::SampleSourceFolder(), "--out",
                               (dir / "offdata.txt").string()});
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    const std::string shot = (dir / "tour.png").string();
    const auto run = atlas::test::runAtlas(
        {"--offline", "--headless", "--fixed-step", "--config", (dir / "run.conf").string(), "--data-dir",
         (dir / "data").string(), "--input-script",
         std::string(ATLAS_SOURCE_DIR) + "/tests/sample/scripts/sample-foot-tour.script", "--screenshot",
         shot});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.linesWith("EvaluateClick  bw_item lex=1004").size(), 1u) << run.output;
    EXPECT_EQ(run.linesWith("durationOfStep").size(), 2u) << run.output;
    EXPECT_EQ(run.linesWith("FlashMsg: The foot skeleton: 26 bones in three groups.").size(), 1u)
        << run.output;
    EXPECT_EQ(run.linesWith("FlashMsg: Without the phalanges: the tarsals and the metatarsals.").size(), 1u)
        << run.output;
    EXPECT_FALSE(run.linesWith("StopMovie").empty()) << run.output;
    EXPECT_TRUE(run.linesWith("Stopping").empty()) << run.output;
    EXPECT_TRUE(run.linesWith("REQUEST").empty()) << run.output;
    EXPECT_EQ(server->requestCount(), 0);
    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image) << run.output;
    EXPECT_TRUE(
        atlas::test::matchesGolden(*image, "sample/golden", "sample_foot_tour", atlas::test::kScreenLimits));
}

} // namespace

// A local creation of the foot from "My creations": its four records and its place in the list are
// in the data folder's store and its card shows the captured foot; a second run on the same data
// deletes it from its context menu after the confirmation. No request either time.
TEST_F(GlSampleRun, AFootCreationIsKeptOnTheDeviceAndDeletedFromItsMenu) {
    const auto tool = RunTool({"--only", "foot", "--sources", sample::SampleSourceFolder(), "--out",
                               (dir / "offdata.txt").string()});
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    const auto runScript = [&](const char* script, const std::string& shot) {
        return atlas::test::runAtlas(
            {"--offline", "--headless", "--fixed-step", "--config", (dir / "run.conf").string(), "--data-dir",
             (dir / "data").string(), "--input-script",
             std::string(ATLAS_SOURCE_DIR) + "/tests/sample/scripts/" + script, "--screenshot", shot});
    };
    const std::string shot = (dir / "creations.png").string();
    const auto made = runScript("sample-creations.script", shot);
    ASSERT_EQ(made.exitCode, 0) << made.output;
    EXPECT_TRUE(made.linesWith("Input script line").empty()) << made.output;
    std::string id;
    {
        platform::SettingsStore store((dir / "data" / "settings.sqlite").string());
        id = store.getString("creations");
        ASSERT_FALSE(id.empty());
        EXPECT_EQ(id.find(','), std::string::npos) << "one creation";
        for (const char* record : {"_properties", "_xml_doc", "_xml_img_id", "_xml_img"})
            EXPECT_TRUE(store.hasKey("CREATION#" + id + record)) << record;
    }
    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image) << made.output;
    EXPECT_TRUE(
        atlas::test::matchesGolden(*image, "sample/golden", "sample_creations", atlas::test::kScreenLimits));

    const auto deleted = runScript("sample-creations-delete.script", (dir / "deleted.png").string());
    ASSERT_EQ(deleted.exitCode, 0) << deleted.output;
    EXPECT_TRUE(deleted.linesWith("Input script line").empty()) << deleted.output;
    EXPECT_EQ(deleted.linesWith("ShowCentralMenu 400").size(), 1u) << deleted.output;
    platform::SettingsStore store((dir / "data" / "settings.sqlite").string());
    EXPECT_EQ(store.getString("creations"), "");
    for (const char* record : {"_properties", "_xml_doc", "_xml_img_id", "_xml_img"})
        EXPECT_FALSE(store.hasKey("CREATION#" + id + record)) << record;
    EXPECT_EQ(server->requestCount(), 0);
}
