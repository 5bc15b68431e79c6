#pragma once
// The frame-rate monitor (on "GUI"): once per frame in the update pass it keeps the smoothed
// frame rate of the quality pack and the alert counter that shows the "PERFORMANCE" button while
// the rate is low and for 49 frames after.
#include "platform/gfx/Color.h"
#include "platform/scene/Component.h"

#include <string>

class GUI_CONTROLLER;
class ViewMODE_Script;

class FPS_Counter : public platform::Component {
  public:
    // The on-screen counter: a record that nothing draws.
    struct CounterText {
        std::string text;
        platform::Color color{1.0f};
    };

    CounterText GUI_Text_Script;
    ViewMODE_Script* viewMODE_Script = nullptr;
    float updateInterval = 1;
    float accum = 0; // sum of the frames' rates since the last measurement
    int frames = 0;
    float timeleft = 0;
    std::string FPS_red_material, FPS_orange_material, FPS_green_material;
    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;
    float QualitingChangingWaitintg = 0;
    std::string TRANS_fps, TRANS_speed1, TRANS_speed2, TRANS_speed3;

    void onCreate() override;
    void update() override;

  private:
    void Measure(float d);
    void ShowCounter(float fps);
    void RecheckPerformanceButton();
};
