#pragma once
// The settings panel (on "GUI"). Its content and the resolution list are not built yet.
#include "platform/scene/Component.h"

namespace platform {
struct GuiRect;
}

class GUI_AJUSTES : public platform::Component {
  public:
    void MakeContents(const platform::GuiRect&) {}
    void Show_ResolutionModes(const platform::GuiRect&) {}
};
