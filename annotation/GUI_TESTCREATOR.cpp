/*
 * Starts a find-point quiz on the scene's selected label list. Creation collects the peers, and
 * the routine collects again those still missing before it uses them. It then loads the quiz with
 * list, counters and mode, lets it choose the first question, and only after that sets up the
 * windows, the labels and the GUI step, which depend on that choice. The routine spans two waits
 * for the end of a frame, so it must be run as a routine and not expected to be done when the call
 * returns.
 */
#include "annotation/GUI_TESTCREATOR.h"

#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"
#include "annotation/TEST_Script.h"
#include "composition/COMPS_Script.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_lib.h"
#include "interaction/ControlZoom.h"
#include "interaction/MouseOrbit.h"
#include "net/Deserializador_Script.h"
#include "platform/base/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/AccionActual.h"

#include <string>

namespace {

// Gives an empty reference when the object is not in the scene, so callers test the peer alone.
template <class T> platform::Ref<T> OnObject(const char* name) {
    const auto object = platform::Scene::current().findShared(name);
    return object ? platform::Ref<T>(object->getComponent<T>()) : nullptr;
}

template <class T> platform::Ref<T> OnMainCamera() {
    auto* camera = platform::Camera::main();
    return camera ? platform::Ref<T>(camera->sceneObject().getComponent<T>()) : nullptr;
}

} // namespace

void GUI_TESTCREATOR::onCreate() {
    FindPeers();
}

// Only empty references are looked up, so it can be repeated at any time and picks up peers that
// came after creation.
void GUI_TESTCREATOR::FindPeers() {
    if (!AccionActual_Script) AccionActual_Script = OnMainCamera<AccionActual>();
    if (!MouseOrbit_Script) MouseOrbit_Script = OnMainCamera<MouseOrbit>();
    if (!Deserializador_Script) Deserializador_Script = OnObject<::Deserializador_Script>("DESERIALIZADOR");
    if (!ControlZoom_Script) ControlZoom_Script = OnMainCamera<ControlZoom>();
    if (!TEST_Script) TEST_Script = OnMainCamera<::TEST_Script>();
    if (!LABELS_Script) LABELS_Script = OnObject<::LABELS_Script>("ARRAYS");
    if (!COMPS_Script) COMPS_Script = OnObject<::COMPS_Script>("ARRAYS");
    if (!GUI_CONTROLLER_Script) GUI_CONTROLLER_Script = sceneObject().getComponent<GUI_CONTROLLER>();
}

platform::Routine GUI_TESTCREATOR::CreateTestEnvironment() {
    // Counted before any check, so requests that start no quiz count as well.
    ++EnvironmentsCreated;
    co_await platform::wait::EndOfFrame{};
    FindPeers();
    auto& stage = KES::Pack::STAGEs().main;
    const auto list = stage.LABELs.selectedLL;
    const int count = list ? list->count : 0;
    platform::Log::message("CreateTestEnvironment " + std::to_string(count));
    auto* quiz = TEST_Script.get();
    // Three labels are the least for a quiz; with two the routine ends here and leaves the quiz
    // and the stage unchanged.
    if (count <= 2 || !quiz) co_return;
    quiz->SaveCameraView();
    quiz->selectedLL = list;
    stage.quiz_enabled = true;
    quiz->TotalVisibleLabels = count;
    quiz->AnsweredLabels = quiz->InvalidLabels = quiz->AnsweredCorrect = 0;
    quiz->Test_MODE = quiz->Usable_Test_MODE = ::TEST_Script::Test_MODE_t::FindPoint;
    // Needs the list, counters and mode set above. An index of -1 afterwards means that there is
    // nothing to ask.
    quiz->Find_Next_LabelIndex();
    auto* gui = GUI_CONTROLLER_Script.get();
    // Without a controller both pointers are null, so the one test below covers that case too.
    GUI_BAR* bar = gui ? gui->GUI_BAR_Script : nullptr;
    GUI_EXTENSION* panels = gui ? gui->GUI_EXTENSION_Script : nullptr;
    if (bar && panels) {
        bar->Set_ExtensionInterface(nullptr);
        // With nothing askable the results window that the choice opened stays.
        if (quiz->CurrentLabelIndex != -1) {
            bar->Set_EasyInterface(&panels->IF_EXT_TEST_easy_FindPoint);
            // Puts the window's left edge at the right border of the screen.
            panels->IF_EXT_TEST_easy_FindPoint.TotalArea.x = static_cast<float>(gui->ScreenWidthCorrected);
        }
    }
    platform::Log::message("TEST_Script.CurrentLabelIndex " + std::to_string(quiz->CurrentLabelIndex));
    if (gui && gui->GUI_MODALWINDOW_Script)
        gui->GUI_MODALWINDOW_Script->AsegurarVisibilidad(quiz->QuestionedLabel());
    if (auto* labels = LABELS_Script.get()) labels->TranslateLabels(list);
    if (gui) gui->SetCurrentStep(KES::GUI_lib::GUIStep::initializring_test);
    if (bar) bar->CheckVisibilities();
    co_await platform::wait::EndOfFrame{};
    // The labels' visibility is checked one frame later, after the new step and windows are in
    // place. The peer is fetched again because it may have gone during the wait.
    if (auto* labels = LABELS_Script.get()) labels->Comprobar_visibilidad_del_labels(false);
}
