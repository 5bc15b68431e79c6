#pragma once
// The personal menu (on "GUI"): the signed-in user's own items and closing the session, or the
// sign-in form for the demo user. The offline edition keeps only the own-items row.
#include "gui/DragHelper.h"
#include "platform/scene/Component.h"

class GUI_CONTROLLER;
namespace KES {
class FxArgs;
}
namespace platform {
struct GuiRect;
}

class GUI_PERSONAL : public platform::Component {
  public:
    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;
    DragHelper DH_PERSONALMENU; // the personal menu's scroll state
    float h = 0;                // where the rows ended in the last pass; sizes the content

    void onCreate() override;
    void Make_PERSONALMENU(const platform::GuiRect& WindowRect);
    void Make_PERSONALMENU_DragablArea(const KES::FxArgs& e);

  private:
    bool Row(float y, float W, int text);
};
