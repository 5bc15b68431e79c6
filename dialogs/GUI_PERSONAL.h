#pragma once
// The personal menu (on "GUI"). Its content is not built yet.
#include "platform/scene/Component.h"

namespace platform {
struct GuiRect;
}

class GUI_PERSONAL : public platform::Component {
  public:
    void Make_PERSONALMENU(const platform::GuiRect&) {}
};
