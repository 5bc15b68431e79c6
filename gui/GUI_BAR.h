#pragma once
// The toolbars as far as the loader drives them: the open extension and easy windows, the
// re-check of the buttons, the emphasis and the on-load message handler.
#include "gui/InterfaceWindow.h"
#include "platform/scene/Component.h"

#include <functional>

class GUI_BAR : public platform::Component {
  public:
    using Window = KES::GUI_lib::InterfaceWindow;

    bool MoreThanHalfScreen = false;
    int VisibilityChecks = 0; // how often the buttons were re-checked
    int Desenfatized = 0;
    std::function<void()> OnLoadMsgFX;

    void Set_ExtensionInterface(Window* window);
    void Set_EasyInterface(Window* window);
    Window* Get_ExtensionIF() const { return extension_; }
    Window* Get_EasyIF() const { return easy_; }
    void CheckVisibilities() { ++VisibilityChecks; }
    void DESENFATIZE() { ++Desenfatized; }
    void SetOnloadmsgFX(std::function<void()> handler);
    static void NOTHING_ONLOADMSG() {}

  private:
    Window* extension_ = nullptr;
    Window* easy_ = nullptr;
};
