#pragma once
// The GUI driver as far as the scene needs it: the interface mode, the corrected screen width,
// and the screen rectangle left to the scene, written each frame for the view tests.
#include "gui/GUIStep.h"
#include "platform/scene/Component.h"

class GUI_CONTROLLER : public platform::Component {
  public:
    int ScreenWidthCorrected = 0;

    KES::GUI_lib::GUIStep GetCurrentStep() const { return step_; }
    void SetCurrentStep(KES::GUI_lib::GUIStep step);
    // Writes CAMARA.ScreenFrustrum: the screen inset on every side by min(width, height) times
    // the scene's expander percentage.
    void WriteScreenFrustrum();
    void update() override { WriteScreenFrustrum(); }
    void onCreate() override { WriteScreenFrustrum(); }

  private:
    KES::GUI_lib::GUIStep step_ = KES::GUI_lib::GUIStep::undefined;
};
