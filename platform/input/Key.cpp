/*
 * Converts between Key values and their names through one table indexed by the enum value. The
 * table must keep the order of the enum: Digit5 is value 32, and entry 32 is "5". A key added to
 * one needs its entry at the same place in the other.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>

namespace platform {
namespace {

// clang-format off
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Escape", "Return", "KeypadEnter", "Tab", "Backspace", "Delete", "Insert", "Clear", "Menu",
    "Home", "End", "PageUp", "PageDown", "Left", "Right", "Up", "Down", "Space",
    "Minus", "Equals", "KeypadPlus", "KeypadMinus",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
};
// clang-format on

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::string_view keyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

std::optional<Key> keyFromName(std::string_view name) {
    // These short forms are not in the table, so they are matched before it is searched.
    if (equalsIgnoreCase(name, "Enter")) return Key::Return;
    if (equalsIgnoreCase(name, "Esc")) return Key::Escape;
    // Starts after entry 0, so the word "None" gives nullopt and not a key.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (equalsIgnoreCase(name, kNames[i])) return static_cast<Key>(i);
    return std::nullopt;
}

} // namespace platform
