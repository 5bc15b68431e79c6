/*
 * Holds the input of a frame in one static State shared by the feeding and the reading methods. A
 * source calls beginFrame() first and then feeds changes; readers come after that, because the
 * next beginFrame() wipes what was fed. Held flags, pointer, touches and the key map carry over
 * between frames. Down and up flags are set only when a held flag changes, and named axes and
 * buttons are worked out from these flags through the key map on each read. The state has no lock,
 * so calls must come from one thread.
 */
#include "platform/input/Input.h"

#include "platform/base/Log.h"

#include <array>
#include <map>
#include <set>

namespace platform {
namespace {

struct State {
    glm::vec2 mouse{0.0f};
    std::array<bool, kMouseButtonCount> mouseHeld{}, mouseDown{}, mouseUp{};
    glm::vec2 wheel{0.0f};
    std::vector<Touch> touches;
    std::array<bool, kKeyCount> keyHeld{}, keyDown{}, keyUp{};
    std::string text;
    std::vector<KeyboardEvent> events;
    // Overrides for this frame, which axis() consults before the key map; std::less<> lets it
    // search by string_view without building a string.
    std::map<std::string, float, std::less<>> axisValues;
    KeyMap keyMap = KeyMap::defaults();
    // Holds "kind:name" tags, so an axis and a button of the same unknown name warn separately.
    std::set<std::string, std::less<>> warnedNames;
};

State& state() {
    static State s;
    return s;
}

bool validButton(int button) {
    return button >= 0 && button < kMouseButtonCount;
}
std::size_t keyIndex(Key key) {
    return static_cast<std::size_t>(key);
}
bool validKey(Key key) {
    return key != Key::None && keyIndex(key) < kKeyCount;
}

void warnUnknown(std::string_view kind, std::string_view name) {
    auto& warned = state().warnedNames;
    std::string tag = std::string(kind) + ":" + std::string(name);
    if (warned.insert(tag).second)
        Log::warning("Input: unknown " + std::string(kind) + " \"" + std::string(name) + "\"");
}

// Works on the held, down or up flags alike. Bindings may hold any Key value, so each is checked
// before it is used as an index.
template <class Array> bool anyOf(const Array& flags, const std::vector<Key>& keys) {
    for (Key k : keys)
        if (validKey(k) && flags[keyIndex(k)]) return true;
    return false;
}

const std::vector<Key>* buttonKeys(std::string_view name) {
    const auto* keys = state().keyMap.button(name);
    if (!keys) warnUnknown("button", name);
    return keys;
}

} // namespace

void Input::beginFrame() {
    State& s = state();
    s.mouseDown = {};
    s.mouseUp = {};
    s.wheel = glm::vec2(0.0f);
    s.keyDown = {};
    s.keyUp = {};
    s.text.clear();
    s.events.clear();
    s.axisValues.clear();
}

// Replaces the whole state, which also drops changes made through keyMap() and lets unknown names
// warn again.
void Input::reset() {
    state() = State{};
}

glm::vec2 Input::mousePosition() {
    return state().mouse;
}
void Input::setMousePosition(glm::vec2 position) {
    state().mouse = position;
}

bool Input::mouseButton(int button) {
    return validButton(button) && state().mouseHeld[static_cast<std::size_t>(button)];
}
bool Input::mouseButtonDown(int button) {
    return validButton(button) && state().mouseDown[static_cast<std::size_t>(button)];
}
bool Input::mouseButtonUp(int button) {
    return validButton(button) && state().mouseUp[static_cast<std::size_t>(button)];
}

void Input::pressMouseButton(int button) {
    if (!validButton(button)) return;
    auto i = static_cast<std::size_t>(button);
    // Must run before the held flag is set. A press and release within one frame leave down and up
    // both true while held reads false, so a quick click is not lost.
    if (!state().mouseHeld[i]) state().mouseDown[i] = true;
    state().mouseHeld[i] = true;
}

void Input::releaseMouseButton(int button) {
    if (!validButton(button)) return;
    auto i = static_cast<std::size_t>(button);
    if (state().mouseHeld[i]) state().mouseUp[i] = true;
    state().mouseHeld[i] = false;
}

glm::vec2 Input::mouseWheel() {
    return state().wheel;
}
void Input::addMouseWheel(glm::vec2 notches) {
    state().wheel += notches;
}

int Input::touchCount() {
    return static_cast<int>(state().touches.size());
}
Touch Input::touch(int index) {
    if (index < 0 || index >= touchCount()) return {};
    return state().touches[static_cast<std::size_t>(index)];
}
void Input::setTouches(std::vector<Touch> touches) {
    state().touches = std::move(touches);
}

bool Input::key(Key key) {
    return validKey(key) && state().keyHeld[keyIndex(key)];
}
bool Input::keyDown(Key key) {
    return validKey(key) && state().keyDown[keyIndex(key)];
}
bool Input::keyUp(Key key) {
    return validKey(key) && state().keyUp[keyIndex(key)];
}

void Input::pressKey(Key key, bool repeat) {
    if (!validKey(key)) return;
    State& s = state();
    // Read before the flag changes: a second press without a release sets no down flag but still
    // queues an event, marked as a repeat even if the caller did not say so.
    const bool wasHeld = s.keyHeld[keyIndex(key)];
    if (!wasHeld) s.keyDown[keyIndex(key)] = true;
    s.keyHeld[keyIndex(key)] = true;
    s.events.push_back({KeyboardEvent::Kind::KeyDown, key, repeat || wasHeld, {}});
}

void Input::releaseKey(Key key) {
    if (!validKey(key)) return;
    State& s = state();
    // A release without a press is dropped whole, so readers get no up flag or KeyUp event for a
    // key that was not held.
    if (!s.keyHeld[keyIndex(key)]) return;
    s.keyHeld[keyIndex(key)] = false;
    s.keyUp[keyIndex(key)] = true;
    s.events.push_back({KeyboardEvent::Kind::KeyUp, key, false, {}});
}

void Input::addText(std::string_view utf8) {
    if (utf8.empty()) return;
    state().text += utf8;
    state().events.push_back({KeyboardEvent::Kind::Text, Key::None, false, std::string(utf8)});
}

const std::string& Input::inputString() {
    return state().text;
}
const std::vector<KeyboardEvent>& Input::keyboardEvents() {
    return state().events;
}
bool Input::shift() {
    return key(Key::LeftShift) || key(Key::RightShift);
}
bool Input::ctrl() {
    return key(Key::LeftCtrl) || key(Key::RightCtrl);
}
bool Input::alt() {
    return key(Key::LeftAlt) || key(Key::RightAlt);
}

float Input::axis(std::string_view name) {
    State& s = state();
    // An override wins before the name is looked up, so it also works for names the key map lacks,
    // without a warning or the binding's scale.
    if (auto it = s.axisValues.find(name); it != s.axisValues.end()) return it->second;
    const AxisBinding* b = s.keyMap.axis(name);
    if (!b) {
        warnUnknown("axis", name);
        return 0.0f;
    }
    switch (b->source) {
    case AxisSource::WheelY:
        return s.wheel.y * b->scale;
    case AxisSource::WheelX:
        return s.wheel.x * b->scale;
    case AxisSource::Keys:
        break;
    }
    // Several keys on one side count once and opposite sides cancel: with the default "Vertical",
    // Up and W together give 1, Up and Down give 0.
    const float value =
        (anyOf(s.keyHeld, b->positive) ? 1.0f : 0.0f) - (anyOf(s.keyHeld, b->negative) ? 1.0f : 0.0f);
    return value * b->scale;
}

void Input::setAxisValue(std::string_view name, float value) {
    state().axisValues[std::string(name)] = value;
}

bool Input::button(std::string_view name) {
    const auto* keys = buttonKeys(name);
    return keys && anyOf(state().keyHeld, *keys);
}

// Treats all keys of a button as one switch. With LeftShift held since an earlier frame, pressing
// RightShift sets its down flag, but "Shift" still reads false here because it was already on.
bool Input::buttonDown(std::string_view name) {
    const auto* keys = buttonKeys(name);
    if (!keys || !anyOf(state().keyDown, *keys)) return false;
    // Not a press of the button when another of its keys was already held.
    for (Key k : *keys)
        if (validKey(k) && state().keyHeld[keyIndex(k)] && !state().keyDown[keyIndex(k)]) return false;
    return true;
}

// The mirror of buttonDown(): letting go of LeftShift while RightShift stays held is no release of
// "Shift"; only the last key to go up counts.
bool Input::buttonUp(std::string_view name) {
    const auto* keys = buttonKeys(name);
    // Released this frame and no other key of the button still held.
    return keys && anyOf(state().keyUp, *keys) && !anyOf(state().keyHeld, *keys);
}

KeyMap& Input::keyMap() {
    return state().keyMap;
}

} // namespace platform
