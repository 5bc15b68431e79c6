/*
 * Builds a full pointer scene for a test, plays input scripts through it frame by frame, and takes
 * it down again. Build creates the components and keeps pointers to them in the fixture. Play and
 * PlayText load a script, check it and hand it to Run, which wires the script player and the GUI
 * context into a frame loop. A test's callback runs after runFrame has returned, so it sees the
 * state that a whole frame leaves behind. Use the component pointers only between Build and
 * TearDown.
 */
#include "PointerScene.h"

#include "annotation/TEST_Script.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/RESOURCES_Script.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_ERROR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_STYLES.h"
#include "gui/GUI_TOOLTIP.h"
#include "interaction/OrientarBisturi.h"
#include "interaction/OrientarPlano.h"
#include "interaction/PosicionDelBisturi.h"
#include "interaction/PosicionDelPlano.h"
#include "platform/base/FrameClock.h"
#include "platform/gui/GuiLoop.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/physics/Layers.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "render/AccionActual.h"

#include <gtest/gtest.h>

namespace atlas::test {

void PointerScene::Build(platform::PlatformKind kind) {
    FreshGlobals::SetUp();
    // Started before the first component exists, so that Count also covers lines logged while the
    // scene is being made.
    log = std::make_unique<platform::LogCapture>();
    // Platform and screen are set before any component is added, because settings such as the drag
    // threshold are chosen when a component is created.
    platform::SystemInfo::setPlatform(kind);
    platform::SystemInfo::setScreen(kWidth, kHeight, 96.0f);
    gui_ = std::make_unique<platform::GuiContext>();
    auto& scene = platform::Scene::current();
    scene.createObject("RESOURCES")->addComponent<RESOURCES_Script>();
    labels = scene.createObject("ARRAYS")->addComponent<LABELS_Script>().get();
    auto object = scene.createObject("GUI");
    object->addComponent<GUI_STYLES>();
    bar = object->addComponent<GUI_BAR>().get();
    extension = object->addComponent<GUI_EXTENSION>().get();
    stater = object->addComponent<STATER_Script>().get();
    object->addComponent<GUI_TOOLTIP>();
    object->addComponent<GUI_ERROR>();
    keyboard = object->addComponent<GUI_KEYBOARD>().get();
    cursor = object->addComponent<GUI_CURSOR>().get();
    tools = object->addComponent<GUI_TOOLS>().get();
    modal = object->addComponent<GUI_MODALWINDOW>().get();
    timeline = object->addComponent<GUI_TIMELINE>().get();
    flash = object->addComponent<GUI_FLASH>().get();
    controller = object->addComponent<GUI_CONTROLLER>().get();
    // Added after the cursor and keyboard so that its update follows theirs; placed earlier, a
    // probe would read the state of the frame before.
    probe = object->addComponent<UpdateProbe>().get();
    scene.createObject("CAMARATARGET")->transform.position = PickScene::kTarget;
    planeObject = scene.createObject("PLANO1");
    plane = planeObject->addComponent<PosicionDelPlano>().get();
    sphere = scene.createObject("BISTURI1")->addComponent<PosicionDelBisturi>().get();
    auto bg = scene.createObject("BG");
    planeTool = bg->addComponent<OrientarPlano>().get();
    planeTool->MyLayerMask = platform::Layers::bit(PickScene::kLayer);
    sphereTool = bg->addComponent<OrientarBisturi>().get();
    pick = std::make_unique<PickScene>(kWidth, kHeight);
    auto& camera = pick->camera().sceneObject();
    camera.addComponent<AccionActual>();
    camera.addComponent<TEST_Script>();
    orbit = camera.addComponent<MouseOrbit>().get();
    zoom = camera.addComponent<ControlZoom>().get();
    left = pick->addSphere("left", {3, 0, 0}, 1);
    middle = pick->addSphere("middle", {0, 0, 0}, 1);
    right = pick->addSphere("right", {-3, 0, 0}, 1);
    for (auto* od : {left.get(), middle.get(), right.get()}) {
        od->informacion->nameTRANSLATED.TransMsg = od->gameObject->name;
        // In view, as the staggered visibility passes would find them.
        od->AdA.EstructuraVisible = true;
        od->AdVSB.IsInFrustrum = true;
    }
    KES::GV::get().STAGEs.main.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
    controller->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
}

// The scene goes first, while the GUI context and the log still exist, and the globals go last.
// After this, Build can run again within the same test, for example for another platform.
void PointerScene::TearDown() {
    platform::Scene::reset();
    pick.reset();
    left = middle = right = nullptr;
    planeObject = nullptr;
    gui_.reset();
    log.reset();
    FreshGlobals::TearDown();
}

// Counts lines, not occurrences: a line that holds the text twice adds one.
int PointerScene::Count(const std::string& text) const {
    int n = 0;
    for (const auto& line : log->lines())
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

void PointerScene::Play(const std::string& fixture, int extra, const std::function<void(int)>& afterFrame) {
    auto script =
        platform::InputScript::load(std::string(ATLAS_SOURCE_DIR) + "/tests/interaction/fixtures/" + fixture);
    // ASSERT leaves only this function. The calling test goes on with no frame played, so a test
    // that indexes its samples has to check their number first.
    ASSERT_EQ(script.errorCount(), 0) << fixture;
    ASSERT_FALSE(script.refused()) << fixture;
    Run(std::move(script), extra, afterFrame);
}

void PointerScene::PlayText(const std::string& text, int extra, const std::function<void(int)>& afterFrame) {
    auto script = platform::InputScript::parse(text, "pointer test");
    ASSERT_EQ(script.errorCount(), 0) << text;
    Run(std::move(script), extra, afterFrame);
}

void PointerScene::Run(platform::InputScript script, int extra, const std::function<void(int)>& afterFrame) {
    platform::ScriptPlayer player(std::move(script));
    player.setCaptionLocator(platform::GuiLoop::captionLocator(*gui_));
    // Declared after the player, so the loop and its callbacks, which refer to the player, are
    // destroyed before it.
    platform::FrameLoop loop;
    loop.onInput = [&player] {
        // Also runs on the extra frames, after the script has ended, so each of them begins a new
        // input frame with nothing played into it.
        platform::Input::beginFrame();
        if (!player.finished()) player.playFrame();
    };
    loop.onGuiBegin = [this] { gui_->beginPass(kWidth, kHeight); };
    loop.onGuiEnd = [this] { gui_->endPass(); };
    // The numbers run on from the script into the extra frames: a three-frame script with extra =
    // 2 gives 1 to 5.
    int frame = 0;
    const auto one = [&] {
        loop.runFrame(platform::FrameClock::fixedStep());
        if (afterFrame) afterFrame(++frame);
    };
    while (!player.finished())
        one();
    for (int i = 0; i < extra; ++i)
        one();
}

} // namespace atlas::test
