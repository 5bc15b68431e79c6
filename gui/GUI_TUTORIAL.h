#pragma once
// The tutorial panel (on "GUI"). Its content is not built yet.
#include "platform/scene/Component.h"

namespace platform {
struct GuiRect;
}

class GUI_TUTORIAL : public platform::Component {
  public:
    void MakeCONTENTS(const platform::GuiRect&) {}
};
