#pragma once
// Windows by numeric id: drawn over everything outside windows, in their stacking order; the
// contents function draws in window coordinates (origin at the window's top left), clipped to
// the window. The rectangle returned is where the window is after a drag of this pass.
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiStyle.h"

#include <functional>

namespace platform {

class GuiContext;

class WindowControls {
  public:
    static GuiRect window(GuiContext& gui, int id, const GuiRect& rect,
                          const std::function<void(int)>& contents, const GuiContent& title,
                          const GuiStyle& style);
    // Inside a window's contents: pressing `area` (window coordinates) where no control of the
    // window lies drags the window. Logs an error outside a window.
    static void dragWindow(GuiContext& gui, const GuiRect& area);
};

} // namespace platform
