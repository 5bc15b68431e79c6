#pragma once
// The quiz starter (on "GUI"): a find-point quiz on the scene's label list, from the view the
// camera shows now.
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

class AccionActual;
class COMPS_Script;
class ControlZoom;
class Deserializador_Script;
class GUI_CONTROLLER;
class LABELS_Script;
class MouseOrbit;
class TEST_Script;

class GUI_TESTCREATOR : public platform::Component {
  public:
    // Peers, found at creation.
    platform::Ref<AccionActual> AccionActual_Script;
    platform::Ref<MouseOrbit> MouseOrbit_Script;
    platform::Ref<::Deserializador_Script> Deserializador_Script;
    platform::Ref<ControlZoom> ControlZoom_Script;
    platform::Ref<::TEST_Script> TEST_Script;
    platform::Ref<::LABELS_Script> LABELS_Script;
    platform::Ref<::COMPS_Script> COMPS_Script;
    platform::Ref<GUI_CONTROLLER> GUI_CONTROLLER_Script;
    platform::GuiRect TESTCREATOR_windowRectangle{400, 200, 200, 200};
    int window_number = 17;
    int EnvironmentsCreated = 0; // quizzes asked for so far

    void onCreate() override;
    // From the end of this frame: with more than 2 labels listed, saves the view, asks the first
    // question and opens the find-point window in the asking step.
    platform::Routine CreateTestEnvironment();

  private:
    void FindPeers();
};
