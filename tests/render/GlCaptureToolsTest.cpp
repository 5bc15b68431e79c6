// The developer captures on a headless screen: the assembled high-resolution JPEG, the tiled
// large screenshot and the render-texture capture.
#include "CaptureFixture.h"

#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "gui/GUI_CONTROLLER.h"
#include "platform/base/LogCapture.h"
#include "platform/base/RegularFile.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/Primitives.h"
#include "platform/gfx/RenderTexture.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/Texture.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/GuiLoop.h"
#include "platform/scene/Component.h"
#include "platform/system/SystemInfo.h"
#include "render/CameraProjecter_Script.h"
#include "render/LargeScreenshot.h"
#include "render/ScreenShot_Script.h"

#include <filesystem>
#include <regex>

namespace atlas::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    // With the error code, opening a folder that does not exist yields an empty list instead of
    // throwing. Tests rely on this when they expect that nothing was written.
    for (const auto& e : fs::directory_iterator(folder, ec))
        out.push_back(e.path());
    // Directory order is unspecified; sorting makes the list comparable with a fixed one.
    std::sort(out.begin(), out.end());
    return out;
}

// Picks the camera's layers on every update, as the main camera's action component does.
class LayerPicker : public platform::Component {
  public:
    void update() override {
        // There may be no main camera during an update, in which case nothing is set.
        if (auto* camera = platform::Camera::main()) camera->cullingMask = 0x0F;
    }
};

class GlCaptureTools : public CaptureFixture {
  protected:
    void build(int width, int height) {
        open(width, height);
        // When no context could be opened the members stay null, so each test has to repeat this
        // check after build() before it touches them.
        if (!context) return;
        labels = platform::Scene::current().createObject("ARRAYS")->addComponent<LABELS_Script>().get();
        camera = &addCamera();
        camera->cullingMask = 0x0F;
        auto gui = platform::Scene::current().createObject("GUI");
        controller = gui->addComponent<GUI_CONTROLLER>().get();
        // The camera's 0x0F covers layers 0 to 3, while 0x03 covers only 0 and 1. The difference
        // shows whether a capture used its own layers and whether the camera's mask was put back.
        controller->CullingMask_ESTRUCTURES_LABELS = 0x03;
        projecter = camera->sceneObject().addComponent<CameraProjecter_Script>().get();
        large = camera->sceneObject().addComponent<LargeScreenshot>().get();
        platform::Scene::current().start();
    }
    platform::Camera* camera = nullptr;
    GUI_CONTROLLER* controller = nullptr;
    CameraProjecter_Script* projecter = nullptr;
    LargeScreenshot* large = nullptr;
    LABELS_Script* labels = nullptr;
};

TEST_F(GlCaptureTools, AnEnlargedCaptureIsOneJpegNamedByTheTimeDigest) {
    build(1280, 720);
    if (!context) return;
    projecter->Scala = ProjectionSize::x3;
    projecter->GENERATE = true;
    // Two frames let the first request be picked up, so the next one arrives while a capture is
    // already running and must be refused.
    frames(2);
    platform::LogCapture log;
    projecter->GENERATE = true; // while the capture runs
    // Enlarging by 3 takes 3 x 3 = 9 tiles; at four frames a tile that is 36 frames, well inside
    // the 80.
    frames(80);
    EXPECT_TRUE(log.contains("GENERATE refused"));
    const auto files = FilesIn(fs::path(data->path()) / "screenshots");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(std::regex_match(files[0].filename().string(), std::regex("[0-9a-f]{32}\\.jpg")));
    // The read limit is 64 MiB, generous for one compressed picture.
    const auto bytes = platform::readRegularFile(files[0].string(), 64u << 20);
    ASSERT_TRUE(bytes);
    // The 1 x 1 size is only a start; loading the image replaces it with the picture's own, here 3
    // x 1280 = 3840 by 3 x 720 = 2160.
    platform::Texture picture(1, 1);
    ASSERT_TRUE(picture.loadImage(bytes.value));
    EXPECT_EQ(picture.width(), 3840);
    EXPECT_EQ(picture.height(), 2160);
    EXPECT_TRUE(controller->enabled);
    EXPECT_EQ(camera->cullingMask, 0x0Fu);
    EXPECT_FALSE(projecter->generating);
}

TEST_F(GlCaptureTools, ACaptureDrawsItsOwnLayersThoughTheCameraPicksOthersOnEveryUpdate) {
    build(160, 90);
    if (!context) return;
    // This component rewrites the mask on each update, so a capture that set its layers only once
    // at the start would lose them before drawing.
    camera->sceneObject().addComponent<LayerPicker>();
    // A white cube filling the middle of the view, on layer 2: drawn by the camera, not captured.
    auto cube = platform::Scene::current().createObject("Marker");
    // Layer 2 is bit 0x04, which is in the camera's 0x0F but not in the capture's 0x03.
    cube->layer = 2;
    cube->transform.scale = {4.0f, 4.0f, 4.0f};
    cube->addComponent<platform::MeshFilter>()->mesh = platform::Primitives::cube();
    auto white = std::make_shared<platform::Texture>(1, 1, false);
    white->setPixel32(0, 0, {255, 255, 255, 255});
    white->apply();
    auto material = std::make_shared<platform::Material>(platform::Shader::find("Custom/FlatTXT"));
    material->setTexture("_MainTex", white);
    cube->addComponent<platform::Renderer>()->setMaterial(material);
    projecter->Scala = ProjectionSize::x1;
    projecter->GENERATE = true;
    frames(20);
    const auto files = FilesIn(fs::path(data->path()) / "screenshots");
    ASSERT_EQ(files.size(), 1u);
    platform::Texture picture(1, 1);
    ASSERT_TRUE(picture.loadImage(platform::readRegularFile(files[0].string(), 1u << 24).value));
    // The centre of the 160 x 90 picture, which the cube would cover. White would read close to
    // 255, so a limit of 120 tells it apart and leaves room for the background and JPEG loss.
    const platform::Color32 middle = picture.getPixel32(80, 45);
    EXPECT_LT(middle.r, 120) << "the cube of layer 2 is in the capture";
    // The picker sets this same mask, so after the capture the camera must show it again.
    EXPECT_EQ(camera->cullingMask, 0x0Fu);
}

// The GUI is off while the tiles are taken, yet each tile shows the labels, enlarged as the
// assembled picture shows the structures.
TEST_F(GlCaptureTools, EachTileDrawsTheLabelsEnlarged) {
    build(320, 180);
    if (!context) return;
    platform::GuiContext gui;
    // Attaching the context to the loop makes its recorder hold the controls drawn in the latest
    // frame.
    platform::GuiLoop::attach(loop, gui, {});
    auto label = std::make_shared<KES::LABELS_lib::ATLAS_Labels>();
    label->NULL_ = false;
    label->SetID("calcaneus");
    // Both the structure and the anchor point have to count as visible for the label to be drawn.
    label->Su_Estructure_esta_visible = label->Su_PuntoDeAnclaje_esta_visible = true;
    label->WorldPosition = {0.5f, 0.5f, 0.0f};
    label->texto.SetAllMsg("Calcaneus");
    label->WrapText(35);
    KES::GV::get().STAGEs.main.LABELs.selectedLL->Anadir_Label(label);
    projecter->Scala = ProjectionSize::x2;
    projecter->GENERATE = true;
    int tiled = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Frames run one at a time because only the last one's controls can be read; running
        // several at once would miss boxes.
        frames(1);
        for (const auto& r : gui.recorder().last().controls) {
            if (r.kind != platform::GuiControlKind::Box || r.caption != "Calcaneus") continue;
            ++tiled;
            // The placed rectangle is the label's layout size and the screen one is what gets
            // drawn, so at x2 the width doubles.
            EXPECT_NEAR(r.screen.width, 2 * r.placed.width, 0.01f);
        }
    }
    EXPECT_FALSE(projecter->generating);
    // The count covers the whole 60 frames, so a label box drawn outside the 2 x 2 tiles would
    // push it above 16.
    EXPECT_EQ(tiled, 4 * 4) << "four frames of each of the four tiles";
}

TEST_F(GlCaptureTools, TheSizesOneAndUndefined) {
    build(160, 90);
    // Saved so that the refused size can be shown to leave the projection exactly as it was, along
    // with the GUI and the layers.
    if (!context) return;
    const glm::mat4 before = camera->projectionMatrix();
    projecter->Scala = ProjectionSize::undefined;
    projecter->GENERATE = true;
    frames(10);
    EXPECT_TRUE(FilesIn(fs::path(data->path()) / "screenshots").empty());
    EXPECT_TRUE(controller->enabled);
    EXPECT_EQ(camera->cullingMask, 0x0Fu);
    EXPECT_EQ(camera->projectionMatrix(), before);
    // A valid request after the refused one also shows that the refusal did not leave the
    // component stuck. At x1 the picture has the window's own size.
    projecter->Scala = ProjectionSize::x1;
    projecter->GENERATE = true;
    frames(20);
    const auto files = FilesIn(fs::path(data->path()) / "screenshots");
    ASSERT_EQ(files.size(), 1u);
    platform::Texture picture(1, 1);
    ASSERT_TRUE(picture.loadImage(platform::readRegularFile(files[0].string(), 1u << 24).value));
    EXPECT_EQ(picture.width(), 160);
    EXPECT_EQ(picture.height(), 90);
}

TEST_F(GlCaptureTools, ALargeScreenshotWritesATilePerCellAndRestoresTime) {
    build(64, 48);
    if (!context) return;
    // A value other than the usual 1 tells restoring the earlier scale apart from simply resetting
    // it to 1.
    platform::FrameClock::setTimeScale(0.5f);
    large->scale = 3;
    large->takeScreenshot = true;
    frames(3);
    large->takeScreenshot = true; // dropped while it runs
    frames(12);
    std::vector<std::string> names;
    // These tiles lie directly in the data folder, not in its screenshots subfolder, so other
    // entries are filtered out. A match of rfind at position 0 means the name starts with the
    // prefix.
    for (const auto& f : FilesIn(data->path()))
        if (f.filename().string().rfind("screenshot_", 0) == 0) names.push_back(f.filename().string());
    // Scale 3 gives 3 x 3 = 9 files, listed in the sorted order that FilesIn returns.
    const std::vector<std::string> expected = {
        "screenshot_0_0.png", "screenshot_0_1.png", "screenshot_0_2.png",
        "screenshot_1_0.png", "screenshot_1_1.png", "screenshot_1_2.png",
        "screenshot_2_0.png", "screenshot_2_1.png", "screenshot_2_2.png"};
    EXPECT_EQ(names, expected);
    EXPECT_FLOAT_EQ(platform::FrameClock::timeScale(), 0.5f);
    EXPECT_FALSE(large->takingScreenshot);
}

TEST_F(GlCaptureTools, ARenderTextureCaptureIsWrittenInTheEditorOnly) {
    build(64, 48);
    if (!context) return;
    auto shots = camera->sceneObject().addComponent<ScreenShot_Script>();
    // W and H repeat the size of the render texture created below.
    shots->W = 32;
    shots->H = 16;
    auto target = std::make_shared<platform::RenderTexture>(32, 16);
    ASSERT_TRUE(target->create());
    shots->startRoutine(shots->TakeRT_SS(target, "Assets/shot", false));
    // The same routine is run twice with the same arguments; only the platform differs, so the
    // file that appears the second time is due to the editor setting alone.
    frames(6);
    EXPECT_TRUE(FilesIn(fs::path(data->path()) / "screenshots").empty()) << "nothing on the desktop";
    platform::SystemInfo::setPlatform(platform::PlatformKind::Editor);
    shots->startRoutine(shots->TakeRT_SS(target, "Assets/shot", false));
    frames(6);
    const auto files = FilesIn(fs::path(data->path()) / "screenshots");
    ASSERT_EQ(files.size(), 1u);
    // Only the last part of the given path, shot, is kept in the name, followed by five hex
    // digits.
    EXPECT_TRUE(std::regex_match(files[0].filename().string(), std::regex("shot_[0-9a-f]{5}\\.png")));
    EXPECT_TRUE(controller->RenderGUI);
}

} // namespace
} // namespace atlas::test
