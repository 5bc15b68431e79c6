#pragma once
// The quiz state (on the main camera's object): the view the quiz started from, the asked label
// and the counters of the answers. An answer is scored, the view goes back to the saved one and
// the next label is asked among the visible unanswered ones; with none left the results show.
#include "gui/GUIGAL.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

class AccionActual;
class ControlZoom;
class GUI_CONTROLLER;
class LABELS_Script;
class MouseOrbit;
namespace KES::LABELS_lib {
class ATLAS_Labels;
class ATLAS_LabelList;
} // namespace KES::LABELS_lib

class TEST_Script : public platform::Component {
  public:
    enum class Test_MODE_t { undefined = 0, FindWord = 1, FindPoint = 2, Mixed = 3 };

    Test_MODE_t Test_MODE = Test_MODE_t::undefined;
    Test_MODE_t Usable_Test_MODE = Test_MODE_t::undefined;
    std::string Creator;
    int32_t CamX = 0, CamY = 0; // whole degrees
    glm::vec3 CameraTarget_Position{0.0f};
    glm::vec3 CameraTarget_Position_SAVED{0.0f};
    float Zoom = 0;
    std::shared_ptr<KES::LABELS_lib::ATLAS_LabelList> selectedLL;
    // Peers, found at creation.
    platform::Ref<ControlZoom> ControlZoom_Script;
    platform::Ref<MouseOrbit> MouseOrbit_Script;
    platform::Ref<AccionActual> AccionActual_Script;
    platform::Ref<::LABELS_Script> LABELS_Script;
    platform::Ref<GUI_CONTROLLER> GUI_CONTROLLER_Script;
    int CurrentLabelIndex = -1;
    int TotalVisibleLabels = 0;
    int AnsweredLabels = 0;
    int InvalidLabels = 0;
    int AnsweredCorrect = 0;
    GuiIconRef TX_wrong; // set when the scene is authored; the quiz does not show it

    void onCreate() override;

    // Saves the orbit camera's shown angles (truncated toward zero), the wanted target and the
    // orthographic size as the view the quiz goes back to.
    void SaveCameraView();
    // The label asked, or none while no question is asked (or its slot is empty).
    std::shared_ptr<KES::LABELS_lib::ATLAS_Labels> QuestionedLabel() const;

    // Scores `L` against the asked label, plays the right or wrong clip, then restores the view
    // and asks the next question. With no label asked, or while the next one is being chosen,
    // nothing is scored.
    void Comprobar_Respuesta(const std::shared_ptr<KES::LABELS_lib::ATLAS_Labels>& L);
    // Starts a view restore (multiplier 1); a restore still running is replaced by none.
    platform::RoutineHandle Reset_CameraView();
    // True while the restore started by Reset_CameraView runs.
    bool RestoringView() const { return !viewRestore_.done(); }
    platform::Routine Corregir_CameraView(float multiplier);
    platform::Routine Reset_CameraView_And_Find_Next_LabelIndex();
    // The next question, drawn uniformly among the visible unanswered labels; the results when
    // every visible label has been answered. A quiz ended meanwhile chooses nothing.
    void Find_Next_LabelIndex();
    // The label texts on one line each, wrapped for the quiz windows.
    void WrapLabels();

  private:
    // The peers on other objects, found again when they were added after this component.
    ::LABELS_Script* Labels();
    GUI_CONTROLLER* Gui();
    platform::RoutineHandle viewRestore_;
    bool choosingNext_ = false; // an answer was scored and the next question is not chosen yet
};
