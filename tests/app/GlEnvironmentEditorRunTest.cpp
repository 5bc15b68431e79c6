// The environment editor in the running atlas against the loopback HTTPS peer: the remembered
// author opens "Skull" from the album, opens the editor from the left bar with the shift key
// held, stores the first keys on its frame page, orbits, adds a key, raises its delay, plays
// from the key strip and presses on the stage; the last frame shows the editor with three keys.
#include "AtlasProcess.h"
#include "ContentRun.h"
#include "SmallAtlas.h"

#include "platform/gfx/PngCodec.h"
#include "support/platform/GoldenImage.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
namespace fs = std::filesystem;
using namespace atlas::peer;
namespace world = atlas::test::small_atlas;

class GlEnvironmentEditorRun : public atlas::test::ContentRun {
  protected:
    void SetUp() override {
        LoopbackRun::SetUp();
        if (HasFatalFailure()) return;
        ServeContent();
        for (const auto& [url, document] : world::Pages())
            pages.page(url, document);
        for (const auto& record : world::Records())
            content->put(record.id, record.text);
        StartContentPeer();
        RememberStart("ana");
    }
};

TEST_F(GlEnvironmentEditorRun, TheAuthorStoresKeysAddsOneRaisesItsDelayPlaysAndStops) {
    const std::string shot = (dir / "last.png").string();
    const auto run = atlas::test::runAtlas(
        {"--headless", "--fixed-step", "--config", Config(), "--data-dir", Data(), "--input-script",
         std::string(ATLAS_SOURCE_DIR) + "/tests/app/scripts/environment-editor.script", "--screenshot",
         shot});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(run.linesWith("CheckLOGIN2").empty()) << run.output;
    EXPECT_EQ(content->timesAsked(world::kCompositionResource), 1) << run.output;
    EXPECT_EQ(run.linesWith("2=1").size(), 1u) << run.output;
    EXPECT_GE(run.linesWith("durationOfStep").size(), 2u) << run.output;
    EXPECT_FALSE(run.linesWith("StopMovie").empty()) << run.output;
    const auto image = platform::PngCodec::readFile(shot);
    ASSERT_TRUE(image) << run.output;
    EXPECT_TRUE(
        atlas::test::matchesGolden(*image, "app/golden", "environment_editor", atlas::test::kScreenLimits));
}

} // namespace
