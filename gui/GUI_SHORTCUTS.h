#pragma once
// The puzzle shortcuts (on "GUI"). Their floating strip is not built yet.
#include "platform/scene/Component.h"

namespace platform {
struct GuiRect;
}

class GUI_SHORTCUTS : public platform::Component {
  public:
    void Make_EASY(const platform::GuiRect&) {}
};
