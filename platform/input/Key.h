#pragma once
// Physical keys, named by their place on a US keyboard whatever the layout.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// clang-format off
enum class Key : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Return, KeypadEnter, Tab, Backspace, Delete, Insert, Clear, Menu,
    Home, End, PageUp, PageDown, Left, Right, Up, Down, Space,
    Minus, Equals, KeypadPlus, KeypadMinus,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Count
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "A", "1", "F7", "Escape", "LeftShift"...; "None" for Key::None and out-of-range values.
std::string_view keyName(Key key);
// Case-insensitive; also "Enter" for Return and "Esc" for Escape. nullopt for unknown names.
std::optional<Key> keyFromName(std::string_view name);

} // namespace platform
