/*
 * Builds a whole quiz scene around a ball, so that tests can drive the quiz frame by frame and
 * read back what was drawn and played. Setup puts the camera components, the labels controller,
 * the GUI shell and the quiz state into one scene and joins them by hand. Tests then add labels,
 * start the quiz and run frames through the loop, whose hooks open and close a recorded GUI pass.
 * The label list and the sound source are global state.
 */
#include "QuizFixture.h"

#include "core/GV.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_STYLES.h"
#include "interaction/ControlZoom.h"
#include "interaction/GUI_KEYBOARD.h"
#include "interaction/MouseOrbit.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/FrameClock.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/AccionActual.h"

#include <gtest/gtest.h>

namespace atlas::test {

void QuizFixture::SetUp() {
    LabelSceneFixture::SetUp();
    gui = std::make_unique<platform::GuiContext>();
    SetOrthoSize(2);
    scene->addSphere("Ball", {0, 0, 0}, 1);
    auto& sc = platform::Scene::current();
    sc.createObject("CAMARATARGET");
    auto& camera = scene->camera().sceneObject();
    camera.addComponent<ControlZoom>();
    orbit = camera.addComponent<MouseOrbit>().get();
    Camara().distance = PickScene::kCameraDistance; // the orbit camera keeps the pick scene's placement
    camera.addComponent<AccionActual>();
    // Made before the quiz and the shell exist, so onCreate is called by hand further down, when
    // both can be found.
    labels = sc.createObject("ARRAYS")->addComponent<LABELS_Script>().get();
    auto object = sc.createObject("GUI");
    object->addComponent<GUI_STYLES>();
    bar = object->addComponent<GUI_BAR>().get();
    object->addComponent<GUI_KEYBOARD>();
    object->addComponent<GUI_MODALWINDOW>();
    panels = object->addComponent<GUI_EXTENSION>().get();
    controller = object->addComponent<GUI_CONTROLLER>().get();
    creator = object->addComponent<GUI_TESTCREATOR>().get();
    quiz = camera.addComponent<TEST_Script>().get();
    controller->TEST_Script_ = quiz;
    panels->TEST_Script = quiz;
    panels->Generate_InterfaceWindows();
    labels->onCreate(); // finds the quiz and the controller
    controller->LABELS_Script_ = labels;
    controller->GUI_LABELS = true;
    controller->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
    auto& stage = KES::GV::get().STAGEs.main;
    stage.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
    stage.ACT.LAST.parado = true;
    NewSoundSource();
    // The hooks capture this and read gui at each pass, so gui has to be alive whenever a frame
    // runs.
    loop.onGuiBegin = [this] { gui->beginPass(W, H); };
    loop.onGuiEnd = [this] { gui->endPass(); };
}

void QuizFixture::TearDown() {
    KES::GV::get().SOUND.fuente.reset();
    LabelSceneFixture::TearDown();
    // The GUI context is released last, so it is still there while the base fixture tears down.
    gui.reset();
}

void QuizFixture::Frame() {
    loop.runFrame(platform::FrameClock::fixedStep());
}

KES::LABELS_lib::LabelPtr QuizFixture::Add(const std::string& text, float x, float y, bool hidden) {
    auto label = std::make_shared<KES::LABELS_lib::ATLAS_Labels>();
    label->NULL_ = false;
    label->SetID("lb" + std::to_string(++made));
    label->texto.SetAllMsg(text);
    label->texto.TransMsg = text;
    label->dist = 0;
    const auto hit = label->get_HitPoint(WorldAt({x, y}));
    EXPECT_FALSE(hit->NULL_hit);
    label->WorldPosition = hit->RaycastHit.point;
    // The ball is centred on the origin, so (x, y, -z) lies on its surface too, opposite the
    // picked point.
    if (hidden) label->WorldPosition.z = -label->WorldPosition.z;
    KES::GV::get().STAGEs.main.LABELs.selectedLL->Anadir_Label(label);
    return label;
}

void QuizFixture::StartQuiz() {
    // Runs in the foreground, so that each anchor's visibility is settled before the quiz begins.
    labels->Comprobar_visibilidad_del_labels(false);
    creator->startRoutine(creator->CreateTestEnvironment());
    Frames(3);
}

std::string QuizFixture::ClipPlayed() const {
    const auto& source = KES::GV::get().SOUND.fuente;
    // No source and a source without a clip both give an empty string.
    return source && source->clip() ? source->clip()->name : std::string();
}

void QuizFixture::NewSoundSource() {
    KES::GV::get().SOUND.fuente = std::make_shared<platform::AudioSource>();
}

} // namespace atlas::test
