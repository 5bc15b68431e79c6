/*
 * Draws small scenes through a GL context that has no window and checks single pixels of the
 * result. The tests fill the scene through the fixture's helpers, call drawFrame and look at the
 * Image it returns, or read the current target back through ReadBack. Several change one setting
 * and draw again, so later expectations build on the state earlier lines left. The active
 * RenderTexture and the pending screenshot are reached through static calls, not through an object
 * of the test, so the tests that set them also bring them back to none.
 */
#include "GlFixture.h"

#include "platform/base/LogCapture.h"
#include "platform/gfx/Blit.h"
#include "platform/gfx/PngCodec.h"
#include "platform/gfx/Primitives.h"
#include "platform/gfx/RenderTexture.h"
#include "platform/gfx/Screenshot.h"
#include "platform/gfx/Texture.h"
#include "platform/system/SystemInfo.h"

#include <filesystem>

#include <unistd.h>

using namespace platform;

namespace atlas::test {

class GlTargets : public GlFixture {};

TEST_F(GlTargets, HeadlessScreenHasItsSizeEverywhere) {
    EXPECT_TRUE(context->headless());
    EXPECT_EQ(context->width(), kSize);
    EXPECT_EQ(SystemInfo::screenWidth(), kSize);
    EXPECT_EQ(GlContext::current(), context.get());
    const Image image = ReadBack::readImage();
    EXPECT_EQ(image.width, kSize);
    EXPECT_EQ(image.height, kSize);
}

TEST_F(GlTargets, CamerasDrawByDepthIntoTheirViewports) {
    Camera& back = addCamera(1.0f, {1.0f, 0.0f, 0.0f, 1.0f});
    Camera& front = addCamera(1.0f, {0.0f, 0.0f, 1.0f, 1.0f});
    // Cameras draw in rising depth, so the full red view comes first and the blue one then covers
    // only its own rect, the right half. Pixel 10 therefore stays red while pixel 50 turns blue.
    back.depth = 0.0f;
    front.depth = 1.0f;
    front.rect = {0.5f, 0.0f, 0.5f, 1.0f};
    const Image image = drawFrame();
    EXPECT_EQ(pixel(image, 10, 10), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(pixel(image, 50, 10), glm::ivec4(0, 0, 255, 255));
    std::swap(back.depth, front.depth); // the full view now clears over the half
    EXPECT_EQ(pixel(drawFrame(), 50, 10), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(SceneRenderer::stats().cameras, 2);
}

TEST_F(GlTargets, CullingMaskLeavesOutOtherLayers) {
    Camera& camera = addCamera(1.0f);
    addLight({0.0f, 0.0f, 1.0f});
    auto& cube = addMesh("Cube", Primitives::cube(), material("MS/MS_Surf_Cullback", {1, 1, 1, 1}));
    // The mask holds one bit per layer: ~(1u << 9) shows every layer but 9, and 1u << 9 shows
    // layer 9 alone. The same cube thus disappears and comes back without being touched.
    cube.layer = 9;
    camera.cullingMask = ~(1u << 9);
    EXPECT_EQ(pixel(drawFrame(), 32, 32).r, 0);
    camera.cullingMask = 1u << 9;
    EXPECT_GT(pixel(drawFrame(), 32, 32).r, 200);
    cube.active = false;
    EXPECT_EQ(pixel(drawFrame(), 32, 32).r, 0) << "inactive objects are not drawn";
}

TEST_F(GlTargets, RenderTextureTargetAndReadingItBack) {
    Camera& camera = addCamera(1.0f, {0.0f, 1.0f, 0.0f, 1.0f});
    auto target = std::make_shared<RenderTexture>(16, 8);
    camera.targetTexture = target;
    EXPECT_EQ(camera.pixelRect(), glm::ivec4(0, 0, 16, 8));
    const Image screen = drawFrame();
    EXPECT_EQ(pixel(screen, 32, 32), glm::ivec4(0, 0, 0, 255)) << "the screen stays cleared";
    RenderTexture::setActive(target.get());
    Texture into(20, 20);
    // The 16 x 8 source lands with its corner at (2, 3), so it fills columns 2 to 17 and rows 3 to
    // 10. The checks take both end corners, then the first column and the first row beyond them.
    ASSERT_TRUE(ReadBack::readPixels(into, 0, 0, 16, 8, 2, 3));
    EXPECT_EQ(into.getPixel32(2, 3), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(into.getPixel32(17, 10), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(into.getPixel32(18, 3), Color32{}) << "outside the copied rectangle";
    EXPECT_EQ(into.getPixel32(2, 11), Color32{});
    // A rectangle reaching past both sides is clipped, not read out of bounds.
    Texture small(4, 4);
    // Clipping must not shift the picture: source (0, 0) still belongs at 0 - (-2) = 2 in each
    // direction, so only pixels 2 and 3 of the 4 x 4 texture are filled.
    EXPECT_TRUE(ReadBack::readPixels(small, -2, -2, 100, 100, 0, 0));
    EXPECT_EQ(small.getPixel32(2, 2), (Color32{0, 255, 0, 255})) << "from (0, 0) of the target";
    EXPECT_EQ(small.getPixel32(3, 3), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(small.getPixel32(1, 1), Color32{}) << "from outside the target";
    // With no active texture, ReadBack reads the screen again, which the width confirms. It also
    // keeps the static setting from pointing at a target that is destroyed with this test.
    RenderTexture::setActive(nullptr);
    EXPECT_EQ(ReadBack::readImage().width, kSize);
}

TEST_F(GlTargets, BlitStretchesARenderTextureOverTheScreen) {
    Camera& camera = addCamera(1.0f, {1.0f, 1.0f, 0.0f, 1.0f});
    auto target = std::make_shared<RenderTexture>(8, 8);
    camera.targetTexture = target;
    drawFrame();
    // A null destination means the screen. The camera drew only into the 8 x 8 target, so yellow
    // in two opposite corners of the screen can come only from the stretched copy.
    ASSERT_TRUE(Blit::copy(target.get(), nullptr));
    const Image screen = ReadBack::readImage();
    EXPECT_EQ(pixel(screen, 0, 0), glm::ivec4(255, 255, 0, 255));
    EXPECT_EQ(pixel(screen, 63, 63), glm::ivec4(255, 255, 0, 255));
}

TEST_F(GlTargets, ScreenshotIsWrittenAfterTheFrameAsDrawn) {
    addCamera(1.0f, {0.25f, 0.5f, 0.75f, 1.0f});
    // The process id in the folder name keeps test programs running at the same time out of each
    // other's files.
    const auto path =
        std::filesystem::temp_directory_path() / ("atlas-gl-test-" + std::to_string(::getpid())) / "shot.png";
    std::filesystem::remove(path);
    std::filesystem::create_directories(path.parent_path()); // screenshots never make folders
    Screenshot::capture(path.string());
    EXPECT_TRUE(Screenshot::pending());
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing until the frame is done";
    const Image drawn = drawFrame();
    // capture only notes the request; the file is written here, after the frame. PNG loses
    // nothing, so the bytes read back must equal the drawn image exactly.
    ASSERT_TRUE(Screenshot::processPending());
    EXPECT_FALSE(Screenshot::pending());
    const auto written = PngCodec::readFile(path.string());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->rgba, drawn.rgba);
    std::filesystem::remove_all(path.parent_path());
}

TEST_F(GlTargets, MeshWithAnIndexOutOfRangeIsNotDrawn) {
    addCamera(1.0f);
    addLight({0.0f, 0.0f, 1.0f});
    auto mesh = Primitives::cube();
    // One bad index is enough to keep the whole mesh from being drawn. It is set before the mesh
    // is first used, so no markChanged is needed yet.
    mesh->indices[0] = 24;
    addMesh("Cube", mesh, material("MS/MS_Surf_Cullback", {1, 1, 1, 1}));
    LogCapture log;
    drawFrame();
    // This second frame with the same bad mesh must not add another log line.
    EXPECT_EQ(pixel(drawFrame(), 32, 32).r, 0);
    EXPECT_EQ(log.count(LogLevel::Error, "index is out of range"), 1) << "logged once per change of the mesh";
    mesh->indices[0] = 0;
    // The index was edited in place, so the mesh has to be told before the repaired data is drawn.
    mesh->markChanged();
    EXPECT_GT(pixel(drawFrame(), 32, 32).r, 200);
}

TEST_F(GlTargets, MainLightCastsItsShadow) {
    // Looking down on a floor (16 pixels per unit, +x to the right, +z up the picture) with a
    // cube floating at x = 1; the light slants down toward -x, so the shadow falls around x = 0.
    Camera& camera = addCamera(2.0f);
    camera.sceneObject().transform.position = {0.0f, 5.0f, 0.0f};
    camera.sceneObject().transform.rotation = glm::quat(glm::radians(glm::vec3(90.0f, 0.0f, 0.0f)));
    // The cube spans 0.75 to 1.25 in x and y. Light falling at 45 degrees moves a point at height
    // y by -y in x, so the shadow runs from 0.75 - 1.25 = -0.5 to 1.25 - 0.75 = 0.5, or pixels 24
    // to 40 around the centre at 32.
    Light& light = addLight({-1.0f, -1.0f, 0.0f});
    light.shadows = LightShadows::Hard;
    // Without ambient light a fully shadowed pixel is black, so the values below measure the main
    // light alone.
    Light::setAmbient({0.0f, 0.0f, 0.0f, 1.0f});
    auto& floor = addMesh("Floor", Primitives::plane(), material("MS/MS_Surf_Cullback", {1, 1, 1, 1}));
    floor.transform.scale = glm::vec3(0.4f);
    auto& cube = addMesh("Cube", Primitives::cube(), material("MS/MS_Surf_Cullback", {1, 0, 0, 1}));
    cube.transform.position = {1.0f, 1.0f, 0.0f};
    cube.transform.scale = glm::vec3(0.5f);
    // 255 * 0.707 is about 180. The cube's red channel is 1 like the floor's, so both give this
    // value when lit.
    const int lit = 180; // cos 45 degrees
    Image image = drawFrame();
    EXPECT_NEAR(pixel(image, 48, 32).r, lit, 2) << "cube top";
    EXPECT_NEAR(pixel(image, 8, 32).r, lit, 2) << "floor in the light";
    EXPECT_LT(pixel(image, 32, 32).r, 5) << "floor in the shadow";
    light.shadowStrength = 0.5f;
    EXPECT_NEAR(pixel(drawFrame(), 32, 32).r, lit / 2, 2);
    floor.getComponent<Renderer>()->receiveShadows = false;
    EXPECT_NEAR(pixel(drawFrame(), 32, 32).r, lit, 2);
    // Each switch is put back before the next one is tried, so every expectation shows the effect
    // of a single setting.
    floor.getComponent<Renderer>()->receiveShadows = true;
    cube.getComponent<Renderer>()->castShadows = false;
    EXPECT_NEAR(pixel(drawFrame(), 32, 32).r, lit, 2);
    cube.getComponent<Renderer>()->castShadows = true;
    light.shadows = LightShadows::None;
    EXPECT_NEAR(pixel(drawFrame(), 32, 32).r, lit, 2);
}

} // namespace atlas::test
