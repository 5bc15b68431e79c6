#pragma once
// The keyboard component (on "GUI"). So far the escape key, which closes windows that offer a
// way back.
#include "platform/scene/Component.h"

class GUI_KEYBOARD : public platform::Component {
  public:
    // Presses of escape heard since the counter was last reset.
    int ListenESC_counter = 0;

    void update() override;
    // Whether escape went down in this frame.
    bool CheckESC() const;
};
