#pragma once
// Display modes the window may take and the full-screen wish. The window layer reads these
// and applies them; the screen size in use is in SystemInfo.
#include <vector>

namespace platform {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0; // Hz, 0 when unknown
    bool operator==(const Resolution&) const = default;
};

class Display {
  public:
    // Modes the display offers, smallest first; the window layer fills it. Never empty: a
    // 1280 x 720 mode stands in until it is filled.
    static const std::vector<Resolution>& resolutions();
    // Sorted by size; modes with a zero or negative side are dropped.
    static void setResolutions(std::vector<Resolution> modes);
    static bool fullScreen();
    static void setFullScreen(bool on);
    // Full screen at that size; the size stays the wish until the next call.
    static void setFullScreen(bool on, const Resolution& size);
    // The size asked for with full screen; zero when none was given.
    static Resolution fullScreenSize();
    static void reset();
};

} // namespace platform
