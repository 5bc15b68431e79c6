#pragma once
// The tooltip window (on "GUI"). So far only the minimum time before it shows and its window
// call, which draws nothing yet.
#include "platform/scene/Component.h"

class GUI_TOOLTIP : public platform::Component {
  public:
    float tiempoMinimo = 0.5f;
    void MakeTOOLTIP_window() {}
};
