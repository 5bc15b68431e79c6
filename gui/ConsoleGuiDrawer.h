#pragma once
// Draws the log console with the immediate-mode GUI: a scroll view and default-style labels.
#include "core/DebugConsole.h"

namespace KES::GUI_lib {

class ConsoleGuiDrawer final : public LOG_lib::ConsoleDrawer {
  public:
    glm::vec2 BeginScrollView(const LOG_lib::ConsoleRect& area, glm::vec2 scrollPosition,
                              const LOG_lib::ConsoleRect& content) override;
    void Label(const LOG_lib::ConsoleRect& rect, const std::string& text) override;
    void EndScrollView() override;
};

// Makes the GUI drawer the one the console draws with, for the whole run. Never fails.
void InstallConsoleGuiDrawer();

} // namespace KES::GUI_lib
