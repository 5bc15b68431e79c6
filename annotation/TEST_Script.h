#pragma once
// The quiz state (on the main camera's object): which quiz runs, the label asked and the
// counters of the answers. The quiz itself comes with its windows.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

class TEST_Script : public platform::Component {
  public:
    enum class Test_MODE_t { undefined = 0, FindWord = 1, FindPoint = 2, Mixed = 3 };

    Test_MODE_t Test_MODE = Test_MODE_t::undefined;
    Test_MODE_t Usable_Test_MODE = Test_MODE_t::undefined;
    std::string Creator;
    int32_t CamX = 0, CamY = 0;
    float Zoom = 0;
    glm::vec3 CameraTarget_Position{0.0f};
    glm::vec3 CameraTarget_Position_SAVED{0.0f};
    int CurrentLabelIndex = -1;
    int TotalVisibleLabels = 0;
    int AnsweredLabels = 0;
    int InvalidLabels = 0;
    int AnsweredCorrect = 0;
    // How often the saved camera view was asked back (its restoring comes with the quiz).
    int CameraViewResets = 0;

    // How often the label texts were wrapped and a next question drawn (the quiz windows use them).
    int WrappedLabels = 0;
    int QuestionsDrawn = 0;

    void Reset_CameraView() { ++CameraViewResets; }
    void WrapLabels() { ++WrappedLabels; }
    void Find_Next_LabelIndex() { ++QuestionsDrawn; }
};
