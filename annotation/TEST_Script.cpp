// The quiz's questions and answers: the peers, scoring an answer, choosing the next question and
// preparing the label texts for the quiz windows. The view restore is in TestCameraView.cpp.
#include "annotation/TEST_Script.h"

#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/NumberText.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/ControlZoom.h"
#include "interaction/MouseOrbit.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/AccionActual.h"

#include <string>
#include <vector>

namespace {

using KES::LABELS_lib::LabelPtr;

// Gives an empty reference when the scene has no object of that name.
template <class T> platform::Ref<T> OnObject(const char* name) {
    const auto object = platform::Scene::current().findShared(name);
    return object ? platform::Ref<T>(object->getComponent<T>()) : nullptr;
}

// The scene's labels, up to the first empty slot.
std::vector<LabelPtr> ListedLabels() {
    std::vector<LabelPtr> labels;
    const auto& list = KES::Pack::STAGEs().main.LABELs.selectedLL;
    if (!list) return labels;
    for (const auto& label : list->Labels) {
        // Stopping at the first gap, instead of skipping it, keeps each position in the result
        // equal to its position in the list. Find_Next_LabelIndex stores such positions in
        // CurrentLabelIndex.
        if (!label || label->NULL_) break;
        labels.push_back(label);
    }
    return labels;
}

// A single pass that resumes after the inserted text, so the result is not searched again:
// replacing two spaces by one turns four spaces into two. `from` must not be empty, as it would
// match at every position.
void ReplaceEach(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

void TEST_Script::onCreate() {
    ControlZoom_Script = sceneObject().getComponent<ControlZoom>();
    MouseOrbit_Script = sceneObject().getComponent<MouseOrbit>();
    AccionActual_Script = sceneObject().getComponent<AccionActual>();
    LABELS_Script = OnObject<::LABELS_Script>("ARRAYS");
    GUI_CONTROLLER_Script = OnObject<GUI_CONTROLLER>("GUI");
}

::LABELS_Script* TEST_Script::Labels() {
    if (!LABELS_Script) LABELS_Script = OnObject<::LABELS_Script>("ARRAYS");
    return LABELS_Script.get();
}

GUI_CONTROLLER* TEST_Script::Gui() {
    if (!GUI_CONTROLLER_Script) GUI_CONTROLLER_Script = OnObject<GUI_CONTROLLER>("GUI");
    return GUI_CONTROLLER_Script.get();
}

void TEST_Script::SaveCameraView() {
    const auto& cam = KES::Pack::STAGEs().main.CAMARA;
    if (!MouseOrbit_Script) MouseOrbit_Script = sceneObject().getComponent<MouseOrbit>();
    // Without an orbit camera the angles saved earlier stay, while the target and the size below
    // are still taken from the stage.
    if (auto* orbit = MouseOrbit_Script.get()) {
        CamX = KES::NumberText::Truncate(orbit->CurrentXY.x);
        CamY = KES::NumberText::Truncate(orbit->CurrentXY.y);
    }
    CameraTarget_Position = CameraTarget_Position_SAVED = cam.CameraTargetRealPos;
    Zoom = cam.CurrentOrthoSize;
}

LabelPtr TEST_Script::QuestionedLabel() const {
    const auto& list = KES::Pack::STAGEs().main.LABELs.selectedLL;
    // The index is kept between calls but the list is read afresh, so the index is checked against
    // the list's present size.
    if (!list || CurrentLabelIndex < 0 || CurrentLabelIndex >= static_cast<int>(list->Labels.size()))
        return nullptr;
    const auto& label = list->Labels[static_cast<std::size_t>(CurrentLabelIndex)];
    return label && !label->NULL_ ? label : nullptr;
}

void TEST_Script::Comprobar_Respuesta(const LabelPtr& L) {
    const LabelPtr asked = QuestionedLabel();
    // Between questions (or in the results) there is nothing to compare with.
    if (!L || !asked || choosingNext_) {
        platform::Log::warning("Comprobar_Respuesta: no label is asked; the answer is not scored");
        return;
    }
    // Set before the routines start, so a second answer given while the view returns is turned
    // away above. Find_Next_LabelIndex clears it, or the routine does when the quiz has ended
    // meanwhile.
    choosingNext_ = true;
    L->answered = true;
    ++AnsweredLabels;
    // An equal text counts as well, so when two labels carry the same words either one is a
    // correct answer.
    L->answer_correct = L == asked || L->texto.TransMsg == asked->texto.TransMsg;
    const auto* gui = Gui();
    if (L->answer_correct) ++AnsweredCorrect;
    if (gui) KES::Pack::SOUND().PlaySound(L->answer_correct ? gui->sx_correct : gui->sx_wrong);
    startRoutine(Corregir_CameraView(1));
    // Waits for its own view restore and one more frame before it calls Find_Next_LabelIndex.
    startRoutine(Reset_CameraView_And_Find_Next_LabelIndex());
}

void TEST_Script::Find_Next_LabelIndex() {
    choosingNext_ = false;
    TotalVisibleLabels = 0;
    // Refreshes the anchor visibility that the loop below reads, so it has to come first.
    if (auto* labels = Labels()) labels->Comprobar_visibilidad_del_labels(false);
    const std::vector<LabelPtr> labels = ListedLabels();
    std::vector<int> askable;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i]->Su_PuntoDeAnclaje_esta_visible) continue;
        // Answered labels count here too, because the total is compared with AnsweredLabels: with
        // 5 visible labels and 3 answers another question is due, and at 5 answers the results
        // are.
        ++TotalVisibleLabels;
        if (!labels[i]->answered) askable.push_back(static_cast<int>(i));
    }
    platform::Log::message(std::to_string(AnsweredLabels) + "    " + std::to_string(TotalVisibleLabels));
    if (AnsweredLabels < TotalVisibleLabels) {
        // Drawn among the askable labels alone, so that one among many is still found.
        if (askable.empty()) {
            platform::Log::message("NO SE ENCUENTRA NINGUNA LABEL VISIBLE ACEPTABLE  (Try 500)");
            CurrentLabelIndex = -1;
        } else {
            // askable holds list positions: with {1, 4, 6} a draw of 2 asks the label at 6. The
            // upper bound passed to the draw has to be exclusive to stay inside the vector.
            CurrentLabelIndex = askable[static_cast<std::size_t>(
                platform::Random::range(0, static_cast<int>(askable.size())))];
        }
    } else {
        platform::Log::message("FIN DEL TEST");
        // With -1 QuestionedLabel returns none, so further answers are not scored, even when the
        // results window cannot be opened for lack of a GUI.
        CurrentLabelIndex = -1;
        auto* gui = Gui();
        if (gui && gui->GUI_BAR_Script && gui->GUI_EXTENSION_Script)
            gui->GUI_BAR_Script->Set_EasyInterface(&gui->GUI_EXTENSION_Script->IF_EXT_TEST_easy_WrongAnswers);
    }
    WrapLabels();
}

void TEST_Script::WrapLabels() {
    for (const auto& label : ListedLabels()) {
        std::string& text = label->texto.TransMsg;
        // An empty text ends the whole pass; the labels after it keep their text as it is.
        if (text.empty()) break;
        // Line breaks become spaces before double spaces are reduced, so a "\r\n" pair ends up as
        // one space.
        ReplaceEach(text, "\n", " ");
        ReplaceEach(text, "\r", " ");
        ReplaceEach(text, "  ", " ");
        label->WrapText(25);
    }
}
