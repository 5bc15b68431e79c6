#pragma once
// The error window (on "GUI"): holds what it shows and draws it. The window manager draws it over
// the whole screen while the controller's error switch is set; the controller opens it and the
// network layer closes it.
#include "gui/ERROR_data.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"

#include <memory>

class GUI_CONTROLLER;
class GUI_KEYBOARD;

class GUI_ERROR : public platform::Component {
  public:
    platform::GuiRect CentralArea{0, 0, 440, 320};
    platform::GuiRect ERROR_windowRectangle{200, 200, 200, 200};
    bool ShowERROR = false;
    std::shared_ptr<KES::GUI_lib::ERROR_data> ERROR_data;

    // Title, message, picture and, by the connection state, reconnect or back and links.
    void MakeCONTENTS(const platform::GuiRect& WindowRect);
    void Cargar_ERRORWINDOW_window(int windowID);

  private:
    void DrawLostConnection();
    void DrawBackAndLinks(const KES::GUI_lib::ERROR_data& content);
    GUI_CONTROLLER* controller();
    GUI_KEYBOARD* keyboard();
};
