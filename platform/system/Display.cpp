/*
 * Stores the display modes and the full-screen wish in one state record and touches no window
 * itself. setResolutions() filters, fills and sorts a list before storing it, which is what keeps
 * resolutions() ordered and non-empty.
 */
#include "platform/system/Display.h"

#include <algorithm>
#include <tuple>

namespace platform {
namespace {
struct State {
    std::vector<Resolution> modes{{1280, 720, 60}};
    bool fullScreen = false;
    Resolution fullScreenSize;
};
State state;
} // namespace

const std::vector<Resolution>& Display::resolutions() {
    return state.modes;
}

void Display::setResolutions(std::vector<Resolution> modes) {
    std::erase_if(modes, [](const Resolution& r) { return r.width <= 0 || r.height <= 0; });
    // Tested after the filter, so a list of only invalid modes falls back to the default mode too.
    if (modes.empty()) modes = State{}.modes;
    std::sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
        // Width decides first, then height, then refresh rate: 1280 x 1024 comes before 1920 x
        // 1080.
        return std::tie(a.width, a.height, a.refreshRate) < std::tie(b.width, b.height, b.refreshRate);
    });
    state.modes = std::move(modes);
}

bool Display::fullScreen() {
    return state.fullScreen;
}
void Display::setFullScreen(bool on) {
    state.fullScreen = on;
}
void Display::setFullScreen(bool on, const Resolution& size) {
    state.fullScreen = on;
    state.fullScreenSize = size;
}
Resolution Display::fullScreenSize() {
    return state.fullScreenSize;
}
void Display::reset() {
    state = State{};
}

} // namespace platform
