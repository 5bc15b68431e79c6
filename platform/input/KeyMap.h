#pragma once
// The named axes and buttons of the input and the physical keys (or wheel) behind them.
// Defaults: "Vertical" (Up/W +1, Down/S -1), "Horizontal" (Right/D +1, Left/A -1),
// "Mouse ScrollWheel" (wheel notches x 0.1, positive away from the user), "Zoom" and
// "RotationX" (known, unmapped: 0); buttons "Shift", "Ctrl", "Alt" (either side) and "Escape".
#include "platform/input/Key.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AxisSource { Keys, WheelY, WheelX };

struct AxisBinding {
    AxisSource source = AxisSource::Keys;
    std::vector<Key> positive;
    std::vector<Key> negative;
    float scale = 1.0f; // wheel notches times scale, or +-1 times scale for keys
};

class KeyMap {
  public:
    static KeyMap defaults();

    // Replaces any binding of that name.
    void setAxis(std::string name, AxisBinding binding);
    void setButton(std::string name, std::vector<Key> keys);
    // nullptr for names that are not bound.
    const AxisBinding* axis(std::string_view name) const;
    const std::vector<Key>* button(std::string_view name) const;

  private:
    std::map<std::string, AxisBinding, std::less<>> axes_;
    std::map<std::string, std::vector<Key>, std::less<>> buttons_;
};

} // namespace platform
