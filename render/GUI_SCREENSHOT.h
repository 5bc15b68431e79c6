#pragma once
// The user's screenshots (on "GUI"). Taking one is not built yet: the request is logged.
#include "platform/scene/Component.h"

class GUI_SCREENSHOT : public platform::Component {
  public:
    void SCREENSHOT();
};
