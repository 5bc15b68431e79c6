#pragma once
// Text copied and pasted by the GUI's text fields: the system clipboard through SDL while a
// window is open, an in-process one otherwise (headless runs and tests).
#include <string>
#include <string_view>

namespace platform {

class Clipboard {
  public:
    static std::string text();
    static void setText(std::string_view utf8);
    // Empties the in-process clipboard (the system one is left alone).
    static void reset();
};

} // namespace platform
