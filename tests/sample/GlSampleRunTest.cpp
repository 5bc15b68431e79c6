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
#include "browser/HtmlPage.h"
#include "composition/EnvironmentReading.h"
#include "core/EncBase64.h"
#include "net/CacheIndex.h"
#include "net/CacheReader.h"
#include "net/GV_packs_OFFMODE.h"
#include "peer/LoopbackServer.h"
#include "peer/PeerRouter.h"
#include "peer/TestCa.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/PngCodec.h"
#include "platform/gfx/Texture.h"
#include "platform/http/CurlTransport.h"
#include "platform/storage/SettingsStore.h"
#include "support/platform/GoldenImage.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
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

// The card picture fitted from a capture file; null when it does not read or serve.
std::shared_ptr<platform::Texture> FittedCard(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    platform::Texture capture(1, 1);
    if (!capture.loadImage(bytes)) return nullptr;
    auto fitted = sample::FitCapture(capture);
    return fitted ? fitted.value : nullptr;
}

// The picture a texture record of the pack holds; null when it does not read.
std::shared_ptr<platform::Texture> RecordPicture(const std::string& record) {
    pugi::xml_document doc;
    if (!doc.load_string(record.c_str())) return nullptr;
    const auto png =
        KES::ENC_lib::Base64Decode(doc.document_element().child("TEXTURE").child_value("AssetBundle"));
    if (!png.ok()) return nullptr;
    auto picture = std::make_shared<platform::Texture>(1, 1);
    return picture->loadImage(png.value) ? picture : nullptr;
}

// The points of the pack's page "Bones of the foot" (its picture item's), in their order.
std::vector<glm::vec2> PagePoints(const fs::path& pack) {
    pugi::xml_document doc;
    if (!doc.load_string(PackRecord(pack, "ITEM#1003_xml").c_str())) return {};
    const auto text = KES::ENVIRONMENT_lib::ReadHtmlInformation(doc);
    if (!text.ok() || !text.value) return {};
    KES::HTML_lib::html_fw page;
    if (!page.Deserialize(*text.value).ok()) return {};
    std::vector<glm::vec2> out;
    for (const auto& item : page.items)
        for (const auto& point : item->img_points)
            out.push_back(point->point);
    return out;
}

// The page's two points (the calcaneus, the toes) land well inside bone in the foot's card
// picture: lit ivory all round each (either ground, black or the panel's tone, has a channel at 62
// or below), x from the left and y from the top as the page draws them.
void ExpectThePagePointsOnBone(const platform::Texture& card, const fs::path& pack) {
    const auto points = PagePoints(pack);
    ASSERT_EQ(points.size(), 2u);
    for (const auto& at : points) {
        const int x = static_cast<int>(at.x * static_cast<float>(card.width()));
        const int y = static_cast<int>((1.0f - at.y) * static_cast<float>(card.height()));
        int ground = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const platform::Color32 c = card.getPixel32(x + dx, y + dy);
                ground += std::min({c.r, c.g, c.b}) <= 62;
            }
        EXPECT_EQ(ground, 0) << pack.filename() << ": " << at.x << ", " << at.y;
    }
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

// One scripted run of the atlas on a sample pack: what it shows and logs, checked row by row.
struct Ran {
    const atlas::test::AtlasRun& run;
    const platform::Image& shot;
    const fs::path& dir;
};

struct ScriptedRun {
    const char* name;
    const char* script; // under the source folder
    const char* golden; // under tests/sample/golden; none when empty
    bool footOnly = true;
    int frames = 0; // the script's own length when 0
    std::function<void(const Ran&)> checks;
    double maxShareOff = 0.005; // the share of pixels the golden comparison lets differ
};

void PrintTo(const ScriptedRun& r, std::ostream* os) {
    *os << r.name;
}

// Pixels of the painted ball's dark red, lit, left of the orientation cube: the cyan the bone is
// coloured, the ivory bones, the blue markers and the grey panels are none.
int PaintedPixels(const platform::Image& image) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < std::min(image.width, 1200); ++x) {
            const auto* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            n += p[0] > 60 && p[0] > p[1] + 30 && p[0] > p[2] + 30;
        }
    return n;
}

std::string StoredScene(const Ran& r) {
    const platform::SettingsStore settings((r.dir / "data" / "settings.sqlite").string());
    const auto document = KES::ENC_lib::Base64ToUTF8(settings.getString("LastState_XML"));
    EXPECT_TRUE(document.ok()) << document.error;
    return document.ok() ? document.value : "";
}

std::size_t Count(const Ran& r, const std::string& fragment) {
    return r.run.linesWith(fragment).size();
}

void CheckBrainView(const Ran& r) {
    EXPECT_EQ(Count(r, "EvaluateClick  bw_item lex=1002"), 1u) << r.run.output;
    EXPECT_NE(
        atlas::test::lastStoredScene((r.dir / "data").string()).find("<texto>#ENLeft precentral gyrusEN#"),
        std::string::npos)
        << r.run.output;
    const platform::Image& image = r.shot;
    const Silhouette s = SilhouetteOf(image);
    ASSERT_GE(s.top, 0);
    const float width = static_cast<float>(s.right - s.left), height = static_cast<float>(s.bottom - s.top);
    const float centreX = static_cast<float>(s.left + s.right) / 2,
                centreY = static_cast<float>(s.top + s.bottom) / 2;
    // Longer front to back than top to bottom: seen from a side, not lying on one.
    EXPECT_GT(width, 1.15f * height);
    // The bottom of the picture is the cerebellum, at the back: right of the middle from the left.
    EXPECT_GT(s.lowestRowCentre, centreX + 0.1f * width);
    EXPECT_NEAR(centreX, image.width / 2.0f, 0.06f * image.width);
    EXPECT_NEAR(centreY, image.height / 2.0f, 0.06f * image.height);
    EXPECT_GT(height, 0.5f * image.height);
    EXPECT_LT(height, 0.8f * image.height);
    EXPECT_LT(s.whiteShare, 0.05f);
}

// The count lines "answered    seen": one per question, the answers rising by one to "N    N".
void CheckQuizCounts(const Ran& r) {
    EXPECT_EQ(Count(r, "CreateTestEnvironment 6"), 1u) << r.run.output;
    EXPECT_EQ(Count(r, "TEST_Script.CurrentLabelIndex "), 1u) << r.run.output;
    EXPECT_EQ(Count(r, "FIN DEL TEST"), 1u) << r.run.output;
    std::vector<std::pair<int, int>> counts;
    for (const auto& line : r.run.linesWith("    ")) {
        int answered = -1, seen = -1;
        char rest = 0;
        if (std::sscanf(line.c_str(), "[message] %d    %d%c", &answered, &seen, &rest) == 2)
            counts.emplace_back(answered, seen);
    }
    ASSERT_GE(counts.size(), 4u) << r.run.output;
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(counts[i].first, static_cast<int>(i)) << r.run.output;
    EXPECT_EQ(counts.back().first, counts.back().second) << r.run.output;
}

const std::vector<ScriptedRun>& ScriptedRuns() {
    static const std::vector<ScriptedRun> runs{
        // The foot opened from the home page, orbited, its calcaneus picked and named.
        {"TheFootSkeletonOpensFromTheHomePageAndItsCalcaneusIsNamedWithNoRequestSent",
         "tests/sample/scripts/sample-foot.script", "sample_foot_calcaneus", true, 0,
         [](const Ran& r) {
             EXPECT_EQ(Count(r, "Check offdata - Offline data FOUND"), 1u) << r.run.output;
             EXPECT_EQ(Count(r, "EvaluateClick  bw_item lex=1001"), 1u) << r.run.output;
             EXPECT_EQ(Count(r, "FlashMsg: Calcaneus"), 1u) << r.run.output;
             // A structure named on a click is an ordinary event, and this run has no failure.
             EXPECT_EQ(Count(r, "[message] Calcaneus  *"), 1u) << r.run.output;
             EXPECT_EQ(Count(r, "[error]"), 0u) << r.run.output;
             // The scene's saved state lists the composition's labels, the calcaneus's among them.
             EXPECT_NE(atlas::test::lastStoredScene((r.dir / "data").string()).find("<texto>#ENCalcaneusEN#"),
                       std::string::npos)
                 << r.run.output;
         }},
        // Ended from the toolbar's exit, some 190 frames in: an orderly end, its screenshot written.
        {"TheToolbarsExitEndsTheRunWithItsScreenshotWritten", "tests/sample/scripts/exit-from-toolbar.script",
         "", true, 0,
         [](const Ran& r) {
             const auto ran = r.run.linesWith("Ran ");
             ASSERT_EQ(ran.size(), 1u) << r.run.output;
             EXPECT_LT(std::stol(ran[0].substr(ran[0].find("Ran ") + 4)), 250) << ran[0];
             EXPECT_EQ(r.shot.width, 1280);
         }},
        // Cut through the calcaneus from the central menu, then slid from the cut slider's handle:
        // each bone takes the sagittal plane (the undo snapshot lists it for all 26) and the slide
        // moves them all.
        {"TheFootSkeletonIsCutFromTheCentralMenuAndTheSliderMovesThePlane",
         "tests/sample/scripts/sample-foot-cuts.script", "sample_foot_cuts", true, 0,
         [](const Ran& r) {
             EXPECT_EQ(Count(r, "EvaluateClick  bw_item lex=1001"), 1u) << r.run.output;
             EXPECT_EQ(Count(r, "Set_MouseTool deslizando_plano"), 1u) << r.run.output;
             // A snapshot after the cut and one after the slide; the last is kept in the settings store.
             EXPECT_GE(Count(r, "Last scene stored"), 2u) << r.run.output;
             const std::string scene = StoredScene(r);
             // Every bone holds the sagittal plane x = 9.7599, its offset moved by the slide.
             int slid = 0;
             for (std::size_t at = 0; (at = scene.find("<BP>,1,0,0,9.7599,-", at)) != std::string::npos; ++at)
                 ++slid;
             EXPECT_EQ(slid, 26) << scene;
         }},
        // A new label pinned from the label panel of the central menu over a bone without one,
        // its marker long-pressed (the label editor opens), a name typed and Escape.
        {"ANewLabelIsPinnedOnTheFootAndNamedInTheLabelEditor",
         "tests/sample/scripts/sample-foot-label.script", "sample_foot_new_label", true, 0,
         [](const Ran& r) {
             EXPECT_EQ(Count(r, "HitLabel  "), 1u) << r.run.output;
             EXPECT_EQ(Count(r, "OnLabelLargeClick"), 1u) << r.run.output;
         }},
        // A label pinned on the calcaneus reads the structure's name, not the numbered reference
        // its text holds; tight enough that the reference in place of the name (a few hundred
        // pixels) fails.
        {"ANewLabelOnTheCalcaneusShowsItsName", "tests/sample/scripts/sample-foot-calcaneus-label.script",
         "sample_foot_calcaneus_new_label", true, 0,
         [](const Ran& r) { EXPECT_EQ(Count(r, "HitLabel  "), 1u) << r.run.output; }, 0.0001},
        // The calcaneus coloured from the colour panel's picture, then given a ball of another
        // colour in the colour-ball editor, made larger and painted at full size by OK: the ball's
        // texels show on the bone.
        {"TheCalcaneusIsColouredAndPaintedFromTheColourPanel",
         "tests/sample/scripts/sample-foot-colour.script", "sample_foot_colour", true, 0,
         [](const Ran& r) {
             EXPECT_GT(PaintedPixels(r.shot), 1500) << r.run.output;
             // The scene kept in the settings store is the last one recorded in dissection: after
             // the pick, before the editor opened (the editor records its own while still editing).
             EXPECT_NE(StoredScene(r).find("<OC>"), std::string::npos);
         }},
        // The toolbars played by position: undo after a change, the name tool dragged onto the
        // calcaneus, the browser from the B key and closed again, and the left bar opened with its
        // captions; the last frame shows both bars and the orientation cube.
        {"TheToolbarButtonsActOnTheFootByPosition", "tests/sample/scripts/toolbar-foot.script",
         "sample_foot_toolbars", true, 0,
         [](const Ran& r) {
             EXPECT_EQ(Count(r, "Prev State in mode ACTUALIZAR"), 1u) << r.run.output;
             EXPECT_EQ(Count(r, "FlashMsg: Calcaneus"), 1u) << r.run.output;
             EXPECT_GT(Count(r, "TOOGLE_GUI_BROWSER"), 0u) << r.run.output;
         }},
        // A quiz from the label panel's quiz button on the six labels of the opening view: every
        // marker clicked in turn (the asked label is drawn at random, so only the counts are
        // checked) and Escape; the labels are then drawn as before the quiz.
        {"AQuizOnTheFootAsksEveryVisibleLabelOnceAndEscapeRestoresTheLabels",
         "tests/sample/scripts/sample-foot-quiz.script", "sample_foot_after_quiz", true, 0, CheckQuizCounts},
        // The right bar's quiz button starts the same quiz on the opening view, rather than the
        // hint that it needs more labels (its question is drawn at random: no golden picture).
        {"TheToolbarsQuizButtonStartsAQuizOnTheOpeningView", "tests/sample/scripts/toolbar-quiz.script", "",
         true, 0,
         [](const Ran& r) {
             EXPECT_EQ(Count(r, "CreateTestEnvironment 6"), 1u) << r.run.output;
             EXPECT_EQ(Count(r, "TEST_Script.CurrentLabelIndex "), 1u) << r.run.output;
         }},
        // F1 opens the tutorial beside the left bar, and the pointer resting on the calcaneus
        // shows its names beside it.
        {"F1OpensTheHelpAndARestingPointerNamesTheCalcaneus", "tests/sample/scripts/help-foot.script",
         "sample_foot_help", true, 0, [](const Ran&) {}},
        // The puzzle button opens the page, the icons fade in over the foot, a tap on the tarsals'
        // icon takes the camera there and marks them, and the minus button removes them.
        {"ThePuzzleButtonOpensTheFootPuzzleAndMinusRemovesTheTappedPiece",
         "tests/sample/scripts/puzzle-foot.script", "sample_foot_puzzle", true, 0,
         [](const Ran& r) {
             EXPECT_EQ(Count(r, "GeneratePuzzleFromFramework  True   lpa=foot"), 1u) << r.run.output;
             EXPECT_EQ(Count(r, "GUI_SHORTCUTS_Script.ClickOnItem"), 1u) << r.run.output;
             EXPECT_EQ(Count(r, "FlashMsg: Tarsals"), 1u) << r.run.output;
             EXPECT_EQ(Count(r, "Composition load asked for: ITEM#1011_xml (mode RESTAR"), 1u)
                 << r.run.output;
         }},
        // A screenshot from the camera panel, then the histology editor from the toolbar: the file
        // lands in the data folder under its time-stamped name, a click on the calcaneus makes bone
        // the edited tissue and "Transparente" applies.
        {"AScreenshotIsSavedAndTheHistologyEditorEditsTheClickedBone",
         "tests/sample/scripts/sample-foot-capture.script", "sample_foot_histology", true, 0,
         [](const Ran& r) {
             int saved = 0;
             for (const auto& e : fs::directory_iterator(r.dir / "data")) {
                 const std::string name = e.path().filename().string();
                 saved +=
                     name.size() == 9 + 18 + 4 && name.rfind("Kestrova_", 0) == 0 && name.ends_with(".png");
             }
             EXPECT_EQ(saved, 1) << r.run.output;
             EXPECT_EQ(Count(r, "GUI_CONTROLLER.GUI_HISTOLOGY set"), 1u) << r.run.output;
             EXPECT_EQ(Count(r, "FlashMsg: Calcaneus"), 1u) << r.run.output;
         }},
        // The on-load message typed in its window, the settings panel's console behind ten taps,
        // "GSL" run, then the double-click and GUI scale rows; each choice is stored.
        {"TheSettingsPanelStoresItsChoicesAndTheOnLoadMessageIsKept",
         "tests/sample/scripts/settings-foot.script", "sample_foot_settings", true, 0,
         [](const Ran& r) {
             EXPECT_TRUE(r.run.linesWith("Input script line").empty()) << r.run.output;
             EXPECT_EQ(Count(r, "FlashMsg: A structure is now selected with a double click."), 1u)
                 << r.run.output;
             platform::SettingsStore store((r.dir / "data" / "settings.sqlite").string());
             EXPECT_FLOAT_EQ(store.getFloat("GUIScale"), 1.25f);
             EXPECT_EQ(store.getString("DoubleClickSelection"), "1");
             const std::string scene = StoredScene(r);
             EXPECT_NE(scene.find("<OnLoadMsg>"), std::string::npos);
             EXPECT_NE(scene.find(KES::ENC_lib::UTF8ToBase64("#ENHeel and toesEN#")), std::string::npos)
                 << scene;
         }},
        // The guided tour's card opens the foot with its timeline, which plays key by key with its
        // captions; a press while it rests on the second key stops it there: the phalanges stay
        // hidden, the caption goes and the small panel offers to show them again.
        {"TheFootTourPlaysItsKeysAndAPressStopsItOnTheSecond", "tests/sample/scripts/sample-foot-tour.script",
         "sample_foot_tour", true, 0,
         [](const Ran& r) {
             EXPECT_EQ(Count(r, "EvaluateClick  bw_item lex=1004"), 1u) << r.run.output;
             EXPECT_EQ(Count(r, "durationOfStep"), 2u) << r.run.output;
             EXPECT_EQ(Count(r, "FlashMsg: The foot skeleton: 26 bones in three groups."), 1u)
                 << r.run.output;
             EXPECT_EQ(Count(r, "FlashMsg: Without the phalanges: the tarsals and the metatarsals."), 1u)
                 << r.run.output;
             EXPECT_GT(Count(r, "StopMovie"), 0u) << r.run.output;
             EXPECT_EQ(Count(r, "Stopping"), 0u) << r.run.output;
         }},
        // The sample's page from the home page (the full-width browser gives way to it): its
        // heading, the picture with its two points and a point's label flashed, and the table of
        // bones; the page is read whole.
        {"ThePageShowsItsPicturePointsAndTableAndNamesAClickedPoint",
         "tests/sample/scripts/sample-page.script", "sample_page", true, 0,
         [](const Ran& r) {
             EXPECT_EQ(Count(r, "EvaluateClick  bw_item lex=1003"), 1u) << r.run.output;
             EXPECT_EQ(Count(r, "FlashMsg: Calcaneus, the heel bone"), 1u) << r.run.output;
             EXPECT_EQ(Count(r, "HtmlInformation: "), 0u) << r.run.output;
         }},
        // The page's table opens in the table panel.
        {"ThePagesTableOpensInTheTablePanel", "tests/sample/scripts/sample-table.script", "sample_table",
         true, 0,
         [](const Ran& r) { EXPECT_EQ(Count(r, "EvaluateClick  bw_item lex=1003"), 1u) << r.run.output; }},
        // The brain opens as an anatomy text shows it: from the left (its front to the left, the
        // cerebellum low at the back, to the right), the top up, centred, the whole brain in view
        // with a margin, and in its colours rather than blown out to white by the atlas's lights.
        {"TheBrainOpensUprightSeenFromTheLeftCentredAndInItsColours", "data/sample/card-1002.script",
         "sample_brain_side", false, 130, CheckBrainView},
        // The brain turned to be seen from below: its regions smooth and meeting, with no
        // unlabelled seam showing through between them.
        {"TheBrainSeenFromBelowShowsItsRegionsMeeting", "tests/sample/scripts/sample-brain-below.script",
         "sample_brain_below", false, 200,
         [](const Ran& r) { EXPECT_EQ(Count(r, "EvaluateClick  bw_item lex=1002"), 1u) << r.run.output; }},
    };
    return runs;
}

class GlSampleScript : public GlSampleRun, public ::testing::WithParamInterface<ScriptedRun> {};

// The content tool writes the pack, the atlas plays the script on it with a server that would
// count any request, and the last frame is checked and compared with its golden picture.
TEST_P(GlSampleScript, PlaysOnTheSamplePack) {
    const ScriptedRun& c = GetParam();
    std::vector<std::string> toolArgs{"--sources", sample::SampleSourceFolder(), "--out",
                                      (dir / "offdata.txt").string()};
    if (c.footOnly) toolArgs.insert(toolArgs.begin(), {"--only", "foot"});
    const auto tool = RunTool(toolArgs);
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    if (c.footOnly) {
        EXPECT_EQ(tool.linesWith("Foot skeleton: 26 parts").size(), 1u) << tool.output;
    }

    const std::string shot = (dir / "last.png").string();
    std::vector<std::string> args{"--offline", "--headless", "--fixed-step"};
    if (c.frames > 0) args.insert(args.end(), {"--frames", std::to_string(c.frames)});
    args.insert(args.end(),
                {"--config", (dir / "run.conf").string(), "--data-dir", (dir / "data").string(),
                 "--input-script", std::string(ATLAS_SOURCE_DIR) + "/" + c.script, "--screenshot", shot});
    const auto run = atlas::test::runAtlas(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.linesWith("REQUEST").empty()) << run.output;
    EXPECT_EQ(server->requestCount(), 0);
    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image) << run.output;
    c.checks(Ran{run, *image, dir});
    if (*c.golden) {
        atlas::test::GoldenLimits limits = atlas::test::kScreenLimits;
        limits.maxShareOff = std::min(limits.maxShareOff, c.maxShareOff);
        EXPECT_TRUE(atlas::test::matchesGolden(*image, "sample/golden", c.golden, limits));
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, GlSampleScript, ::testing::ValuesIn(ScriptedRuns()),
                         [](const ::testing::TestParamInfo<ScriptedRun>& info) { return info.param.name; });

// The second pass of the pack build: the atlas opens the card from the first pack and captures the
// scene alone; that capture, fitted to the card, is the picture the pack written again holds. It
// shows the bones without the window's bars or the orientation cube, and the page's points fall on
// the bones they name.
TEST_F(GlSampleRun, TheCardPictureIsTheAtlassCaptureOfTheOpenedComposition) {
    const std::string sources = sample::SampleSourceFolder();
    // The pack the cards are captured from holds no labels, so that the capture is the bones alone.
    const auto drawn = RunTool(
        {"--only", "foot", "--unlabelled", "--sources", sources, "--out", (dir / "offdata.txt").string()});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
    EXPECT_EQ(drawn.linesWith("Foot skeleton: card picture drawn").size(), 1u) << drawn.output;
    fs::create_directories(dir / "captures");
    const auto run = atlas::test::runAtlas({"--offline", "--headless", "--fixed-step", "--frames", "130",
                                            "--config", (dir / "run.conf").string(), "--data-dir",
                                            (dir / "data").string(), "--input-script",
                                            std::string(ATLAS_SOURCE_DIR) + "/data/sample/card-1001.script"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.linesWith("EvaluateClick  bw_item lex=1001").size(), 1u) << run.output;
    std::vector<fs::path> jpegs;
    for (const auto& e : fs::directory_iterator(dir / "data" / "screenshots"))
        jpegs.push_back(e.path());
    ASSERT_EQ(jpegs.size(), 1u) << run.output;
    const std::string capture = (dir / "captures" / "1001.jpg").string();
    fs::rename(jpegs[0], capture);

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

    const auto card = FittedCard(capture);
    ASSERT_TRUE(card);
    // The drawn picture of the first pack has that pack's points on its bones as well.
    const auto drawnCard = RecordPicture(PackRecord(dir / "offdata.txt", "ITEM#1001_img"));
    ASSERT_TRUE(drawnCard);
    ExpectThePagePointsOnBone(*drawnCard, dir / "offdata.txt");
    int coloured = 0; // the cube's faces are strong colours; the bones and the ground are not
    for (int y = 0; y < card->height(); ++y)
        for (int x = 0; x < card->width(); ++x) {
            const platform::Color32 c = card->getPixel32(x, y);
            coloured += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 100;
        }
    EXPECT_EQ(coloured, 0);
    ExpectThePagePointsOnBone(*card, captured);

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
