#pragma once
// The environment editor (on "GUI"): what the GUI pass reads of it so far, the stage the
// editor shows and whether its timeline indicator menu is open. The editor comes with the
// timelines.
#include "platform/scene/Component.h"

class GUI_ENVIRONMENT : public platform::Component {
  public:
    enum class Stage { general = 0, frame = 1 };

    Stage stage = Stage::general;
    bool menu_indicator = false;
};
