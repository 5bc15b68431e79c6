/*
 * Stores bindings by name in two maps and hands out pointers into them. A pointer survives later
 * bindings of other names, but not the destruction or replacement of the whole map.
 */
#include "platform/input/KeyMap.h"

namespace platform {

KeyMap KeyMap::defaults() {
    KeyMap map;
    map.setAxis("Vertical", {AxisSource::Keys, {Key::Up, Key::W}, {Key::Down, Key::S}, 1.0f});
    map.setAxis("Horizontal", {AxisSource::Keys, {Key::Right, Key::D}, {Key::Left, Key::A}, 1.0f});
    map.setAxis("Mouse ScrollWheel", {AxisSource::WheelY, {}, {}, 0.1f});
    // An empty binding is still found, so Input::axis() reads 0 without the warning an unknown
    // name gets.
    map.setAxis("Zoom", {});
    map.setAxis("RotationX", {});
    map.setButton("Shift", {Key::LeftShift, Key::RightShift});
    map.setButton("Ctrl", {Key::LeftCtrl, Key::RightCtrl});
    map.setButton("Alt", {Key::LeftAlt, Key::RightAlt});
    map.setButton("Escape", {Key::Escape});
    return map;
}

void KeyMap::setAxis(std::string name, AxisBinding binding) {
    // operator[] creates the entry or gives the old one, which is then overwritten whole.
    axes_[std::move(name)] = std::move(binding);
}

void KeyMap::setButton(std::string name, std::vector<Key> keys) {
    buttons_[std::move(name)] = std::move(keys);
}

const AxisBinding* KeyMap::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? nullptr : &it->second;
}

const std::vector<Key>* KeyMap::button(std::string_view name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : &it->second;
}

} // namespace platform
