#pragma once
// The window manager (on "GUI"): the two toolbars and the side and floating panels. What is
// here so far is what the GUI pass, the controller and the loader read and drive: the left bar's
// place, whether it is hidden, the open extension and easy windows, the visibility check of the
// toolbar buttons, the emphasis and the on-load message handler.
#include "gui/InterfaceWindow.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <functional>

class GUI_BAR : public platform::Component {
  public:
    // Panels are owned by the panel table; the bar only points at the open ones.
    using Window = KES::GUI_lib::InterfaceWindow;

    bool LeftBarHidden = false;
    platform::GuiRect LEFT_windowRectangle;
    bool MoreThanHalfScreen = false;
    int VisibilityChecks = 0; // how often the buttons were re-checked (no buttons exist yet)
    int Desenfatized = 0;
    std::function<void()> OnLoadMsgFX;

    void CheckVisibilities() { ++VisibilityChecks; }
    // Draws the bars and windows; nothing yet.
    void MakeGUI() {}
    // Null closes the panel.
    void Set_ExtensionInterface(Window* window);
    void Set_EasyInterface(Window* window);
    Window* Get_ExtensionIF() const { return extension_; }
    Window* Get_EasyIF() const { return easy_; }
    void DESENFATIZE() { ++Desenfatized; }
    void SetOnloadmsgFX(std::function<void()> handler);
    static void NOTHING_ONLOADMSG() {}

    // The central window: its place (GUI units), the screen point it is centred on and the
    // renderer of its content; no renderer means it is closed.
    platform::GuiRect CENT_windowRectangle{0, 0, 300, 300};
    glm::vec2 CentralFX_center{0.0f};
    std::function<void(int)> CentralFX;
    // Which windows are under the pointer, in the actions record (the left bar and the central
    // window so far).
    void EvaluateMouseOver();
    // Centres the central window on a screen point (pixels, origin bottom left).
    void SetCENTOnCenterFX(glm::vec2 screenPoint);
    void SetCentralFX(std::function<void(int)> renderer);
    void CloseCentral() { CentralFX = nullptr; }
    // The tool menu's panels; they are drawn by the tool menu itself.
    void CENT_SuperTools(int windowID);

  private:
    Window* extension_ = nullptr;
    Window* easy_ = nullptr;
};
