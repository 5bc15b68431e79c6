// The screen-resolution window: the display's sizes below 1600 wide, each a full-screen switch.
#include "core/GuiTextTable.h"
#include "dialogs/GUI_AJUSTES.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/GUI_KEYBOARD.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContent.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/Display.h"
#include "render/ViewMODE_Script.h"

#include <string>

namespace {
constexpr int kTitle = 280, kAdvice = 281;
constexpr int kWidest = 1600; // this size and every later one are left out
} // namespace

// Draws the back button, then one row per display size. Going back hands the bar the settings
// extension's interface, and the rest of the window is still drawn in that pass.
void GUI_AJUSTES::Show_ResolutionModes(const platform::GuiRect& R) {
    using platform::Gui;
    FindPeers();
    auto* keyboard = sceneObject().getComponent<GUI_KEYBOARD>().get();
    if (Gui::button({5, 5, 32, 32}, platform::GuiContent(Gui::icon("gui_prev"))) ||
        (keyboard && keyboard->CheckESC())) {
        // Reset for the button as well as for the key, since both take this path.
        if (keyboard) keyboard->ListenESC_counter = 0;
        auto* bar = sceneObject().getComponent<GUI_BAR>().get();
        auto* ext = sceneObject().getComponent<GUI_EXTENSION>().get();
        if (bar && ext) bar->Set_ExtensionInterface(&ext->IF_EXT_AJUSTES);
    }
    Gui::label({10, 40, R.width - 10, 30}, KES::TRANS_lib::GuiText(kTitle), Gui::style("h1_left"));
    const auto& modes = platform::Display::resolutions();
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const auto& m = modes[i];
        // Stopping, not skipping, lets the index serve as the row number without gaps, but relies
        // on the list being ordered by width: a narrower size after a wide one is not offered.
        if (m.width >= kWidest) break;
        const std::string caption = std::to_string(m.width) + " x " + std::to_string(m.height);
        // Rows are 40 high from y = 70, so the third starts at 150. The button comes first in the
        // condition, so it is drawn even without a view-mode script.
        if (Gui::button({10, 70 + 40 * static_cast<float>(i), 190, 40}, caption) && ViewMODE_Script_)
            ViewMODE_Script_->ToogleFullScreen(m);
    }
    Gui::label({220, 70, R.width - 230, 200}, KES::TRANS_lib::GuiText(kAdvice));
}
