#pragma once
// The personal menu (on "GUI"). Its content is not built yet.
#include "gui/DragHelper.h"
#include "platform/scene/Component.h"

namespace platform {
struct GuiRect;
}

class GUI_PERSONAL : public platform::Component {
  public:
    DragHelper DH_PERSONALMENU; // the personal menu's scroll state
    void Make_PERSONALMENU(const platform::GuiRect&) {}
};
