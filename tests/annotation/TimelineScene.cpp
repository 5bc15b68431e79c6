/*
 * Builds one ready scene for timeline tests and drives it frame by frame. SetUp makes the
 * components, camera and ten spheres and keeps plain pointers to the parts that tests reach into,
 * usable until TearDown. MakeKeys and Fix write the timeline held in the global stage, and Frames
 * then runs input and GUI passes over it. LastPass, Button and Count read back what those passes
 * and the log recorded, so they tell nothing of a change until frames have run.
 */
#include "TimelineScene.h"

#include "annotation/LABELS_Script.h"
#include "annotation/TEST_Script.h"
#include "core/RESOURCES_Script.h"
#include "core/STATER_Script.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_ERROR.h"
#include "gui/GUI_STYLES.h"
#include "gui/GUI_TOOLTIP.h"
#include "interaction/ControlZoom.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/GUI_KEYBOARD.h"
#include "interaction/GUI_TOOLS.h"
#include "platform/base/FrameClock.h"
#include "platform/gui/GuiLoop.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemInfo.h"
#include "render/AccionActual.h"

#include <gtest/gtest.h>

namespace atlas::test {

void TimelineScene::SetUp() {
    FreshGlobals::SetUp();
    // Made before the scene, so Count also sees what the components log while they are being
    // added.
    log = std::make_unique<platform::LogCapture>();
    // The same size goes to the GUI passes and to PickScene, so pointer positions, layout and
    // picking agree.
    platform::SystemInfo::setScreen(kWidth, kHeight, 96.0f);
    gui_ = std::make_unique<platform::GuiContext>();
    auto& scene = platform::Scene::current();
    scene.createObject("RESOURCES")->addComponent<RESOURCES_Script>();
    scene.createObject("ARRAYS")->addComponent<LABELS_Script>();
    auto object = scene.createObject("GUI");
    object->addComponent<GUI_STYLES>();
    bar = object->addComponent<GUI_BAR>().get();
    panels = object->addComponent<GUI_EXTENSION>().get();
    object->addComponent<STATER_Script>();
    object->addComponent<GUI_TOOLTIP>();
    object->addComponent<GUI_ERROR>();
    object->addComponent<GUI_KEYBOARD>();
    cursor = object->addComponent<GUI_CURSOR>().get();
    object->addComponent<GUI_TOOLS>();
    player = object->addComponent<GUI_TIMELINE>().get();
    editor = object->addComponent<GUI_ENVIRONMENT>().get();
    flash = object->addComponent<GUI_FLASH>().get();
    auto* controller = object->addComponent<GUI_CONTROLLER>().get();
    scene.createObject("CAMARATARGET")->transform.position = PickScene::kTarget;
    pick = std::make_unique<PickScene>(kWidth, kHeight);
    auto& camera = pick->camera().sceneObject();
    camera.addComponent<AccionActual>();
    camera.addComponent<TEST_Script>();
    orbit = camera.addComponent<MouseOrbit>().get();
    camera.addComponent<ControlZoom>();
    for (int i = 0; i < 10; ++i) {
        // Centres lie 2.5 apart and evenly about x = 0: S0 at -11.25, S4 at -1.25, S9 at 11.25.
        auto od = pick->addSphere("S" + std::to_string(i), {static_cast<float>(i) * 2.5f - 11.25f, 0, 0}, 1);
        od->informacion->nameTRANSLATED.TransMsg = od->gameObject->name;
        spheres.push_back(od);
    }
    // The stage type and the step are in place before the windows are generated, so
    // Generate_InterfaceWindows runs with the viewer already in dissection.
    KES::GV::get().STAGEs.main.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
    controller->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
    panels->Generate_InterfaceWindows();
}

void TimelineScene::TearDown() {
    // The scene goes first, while the spheres, the GUI context and the log still exist for any
    // component that uses them as it is destroyed. The base class comes last, the reverse of
    // SetUp.
    platform::Scene::reset();
    pick.reset();
    spheres.clear();
    gui_.reset();
    log.reset();
    FreshGlobals::TearDown();
}

// Each key is a copy of the stage as it stands now, so the keys differ only in their pauses.
// MakeKeys(3, {2.0f}) gives pauses of 2, 1 and 1; surplus pauses are ignored. n must be at least
// 1, because key 0 becomes the current one.
void TimelineScene::MakeKeys(int n, std::vector<float> pauses) {
    for (int i = 0; i < n; ++i)
        player->CopyStageToKey(i);
    T().KeyCount = n;
    for (int i = 0; i < n; ++i)
        T().timekeys[static_cast<std::size_t>(i)]->PauseDelay =
            i < static_cast<int>(pauses.size()) ? pauses[static_cast<std::size_t>(i)] : 1.0f;
    // The index and the pointer name the same key and must change together.
    T().CurrK_index = 0;
    T().CurrK = T().timekeys[0];
    // Counted only after the pauses are written, so that the total is taken from the new values.
    player->CountTotalDuration();
    player->PropagateAllEvents();
}

// Both indexes are used unchecked: s runs from 0 to 9 and k must be an existing key. The event
// goes to key k alone; unlike MakeKeys, this makes no call to PropagateAllEvents.
void TimelineScene::Fix(int s, int k, bool val) {
    auto E = std::make_shared<KES::TIMELINE_lib::EventoInf_visibility>();
    E->eventokey = KES::TIMELINE_lib::EventoKey::fixedkey;
    E->eventotype = KES::TIMELINE_lib::EventoType::visibility;
    E->TargetEstructure_ID = spheres[static_cast<std::size_t>(s)]->informacion->ID();
    E->TargetEstructure_OD = spheres[static_cast<std::size_t>(s)];
    E->val = val;
    T().timekeys[static_cast<std::size_t>(k)]->eventos.Add_Evento(E);
}

// The n frames come on top of the script's own, so Frames(0, text) stops as soon as the script has
// finished. A script that does not parse fails the test and leaves this method before any frame;
// the caller still carries on with its next line.
void TimelineScene::Frames(int n, const std::string& text) {
    std::unique_ptr<platform::ScriptPlayer> script;
    if (!text.empty()) {
        auto parsed = platform::InputScript::parse(text, "timeline test");
        ASSERT_EQ(parsed.errorCount(), 0) << text;
        script = std::make_unique<platform::ScriptPlayer>(std::move(parsed));
        script->setCaptionLocator(platform::GuiLoop::captionLocator(*gui_));
    }
    platform::FrameLoop loop;
    // The input frame is opened before the script plays its part. This callback is also what moves
    // the script on, so without it the loop that waits for the script would not end.
    loop.onInput = [&script] {
        platform::Input::beginFrame();
        if (script && !script->finished()) script->playFrame();
    };
    loop.onGuiBegin = [this] { gui_->beginPass(kWidth, kHeight); };
    loop.onGuiEnd = [this] { gui_->endPass(); };
    while (script && !script->finished())
        loop.runFrame(platform::FrameClock::fixedStep());
    for (int i = 0; i < n; ++i)
        loop.runFrame(platform::FrameClock::fixedStep());
}

void TimelineScene::OpenEditor() {
    bar->Set_ExtensionInterface(&panels->IF_EXT_ENVIRONMENT);
}

const platform::GuiPassRecord& TimelineScene::LastPass() const {
    return gui_->recorder().last();
}

// The caption must match exactly, and the first match wins. The pointer leads into the record of
// the last pass, so use it before running more frames.
const platform::GuiRecord* TimelineScene::Button(const std::string& caption) const {
    for (const auto& c : LastPass().controls)
        if (c.kind == platform::GuiControlKind::Button && c.caption == caption) return &c;
    return nullptr;
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int TimelineScene::Count(const std::string& text) const {
    int n = 0;
    for (const auto& line : log->lines())
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace atlas::test
