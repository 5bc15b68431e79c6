/*
 * Passes the log console's drawing calls on to the immediate-mode GUI, turning the console's own
 * rectangles into GUI ones. The console reaches it through the drawer registered by
 * InstallConsoleGuiDrawer.
 */
#include "gui/ConsoleGuiDrawer.h"

#include "platform/gui/Gui.h"

namespace KES::GUI_lib {
namespace {

platform::GuiRect ToGui(const LOG_lib::ConsoleRect& r) {
    return {r.x, r.y, r.width, r.height};
}

} // namespace

glm::vec2 ConsoleGuiDrawer::BeginScrollView(const LOG_lib::ConsoleRect& area, glm::vec2 scrollPosition,
                                            const LOG_lib::ConsoleRect& content) {
    return platform::Gui::beginScrollView(ToGui(area), scrollPosition, ToGui(content));
}

void ConsoleGuiDrawer::Label(const LOG_lib::ConsoleRect& rect, const std::string& text) {
    platform::Gui::label(ToGui(rect), platform::GuiContent(text));
}

void ConsoleGuiDrawer::EndScrollView() {
    platform::Gui::endScrollView();
}

void InstallConsoleGuiDrawer() {
    // Static because the console is given its address, which must stay valid after this function
    // returns.
    static ConsoleGuiDrawer drawer;
    LOG_lib::SetConsoleDrawer(&drawer);
}

} // namespace KES::GUI_lib
