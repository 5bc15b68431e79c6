#pragma once
// The window manager (on "GUI"): the two toolbars and the side and floating panels. What is
// here so far is what the GUI pass and the controller read: the left bar's place, whether it is
// hidden, the two open panels, and the visibility check of the toolbar buttons.
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"

#include <memory>

namespace KES::GUI_lib {
// A panel window of the panel table; only its area is known here.
struct InterfaceWindow {
    platform::GuiRect TotalArea;
};
} // namespace KES::GUI_lib

class GUI_BAR : public platform::Component {
  public:
    using PanelPtr = std::shared_ptr<KES::GUI_lib::InterfaceWindow>;

    bool LeftBarHidden = false;
    platform::GuiRect LEFT_windowRectangle;
    // How often the button visibilities were checked (no buttons exist yet).
    int VisibilityChecks = 0;

    void CheckVisibilities() { ++VisibilityChecks; }
    // Draws the bars and windows; nothing yet.
    void MakeGUI() {}
    // Null closes the panel.
    void Set_ExtensionInterface(PanelPtr panel) { extension_ = std::move(panel); }
    const PanelPtr& Get_ExtensionIF() const { return extension_; }
    void Set_EasyInterface(PanelPtr panel) { easy_ = std::move(panel); }
    const PanelPtr& Get_EasyIF() const { return easy_; }

  private:
    PanelPtr extension_, easy_;
};
