#pragma once
// The error window (on "GUI"): holds what it shows. Its drawing comes with the window manager's
// renderers; the controller opens and closes it.
#include "gui/ERROR_data.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"

#include <memory>

class GUI_ERROR : public platform::Component {
  public:
    platform::GuiRect CentralArea{0, 0, 440, 320};
    platform::GuiRect ERROR_windowRectangle{200, 200, 200, 200};
    bool ShowERROR = false;
    std::shared_ptr<KES::GUI_lib::ERROR_data> ERROR_data;
};
