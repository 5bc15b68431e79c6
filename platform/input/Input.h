#pragma once
// Input of the current frame: pointer, buttons, wheel, touches, physical keys, typed text and
// the named axes and buttons. The pointer's origin is the bottom left of the screen, in pixels.
// A source (SDL events or a scripted feed) writes the frame after beginFrame(), before the
// update pass; everything reads it. "Down" and "Up" mean pressed and released this frame.
#include "platform/input/Key.h"
#include "platform/input/KeyMap.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };
inline constexpr int kMouseButtonCount = 3;

// One keyboard happening of this frame, in the order it came: key presses (with repeats while
// held), releases and typed text (UTF-8).
struct KeyboardEvent {
    enum class Kind { KeyDown, KeyUp, Text };
    Kind kind = Kind::KeyDown;
    Key key = Key::None;
    bool repeat = false;
    std::string text;
};

class Input {
  public:
    // Frame: forgets this frame's presses, releases, wheel, text and axis values; held state stays.
    static void beginFrame();
    // Everything back to nothing held, pointer at (0, 0), default key map.
    static void reset();

    static glm::vec2 mousePosition();
    static void setMousePosition(glm::vec2 position);
    // Out-of-range buttons read false and are ignored when fed.
    static bool mouseButton(int button);
    static bool mouseButtonDown(int button);
    static bool mouseButtonUp(int button);
    static void pressMouseButton(int button);
    static void releaseMouseButton(int button);
    // Wheel notches of this frame; y > 0 turns away from the user, x > 0 to the right.
    static glm::vec2 mouseWheel();
    static void addMouseWheel(glm::vec2 notches);

    static int touchCount();
    // Touches in the order they began; an index out of range gives a default touch.
    static Touch touch(int index);
    static void setTouches(std::vector<Touch> touches);

    static bool key(Key key);
    static bool keyDown(Key key);
    static bool keyUp(Key key);
    // A press of an already held key counts as a repeat (no second "down").
    static void pressKey(Key key, bool repeat = false);
    static void releaseKey(Key key);
    static void addText(std::string_view utf8);
    // Text typed this frame.
    static const std::string& inputString();
    static const std::vector<KeyboardEvent>& keyboardEvents();
    static bool shift();
    static bool ctrl();
    static bool alt();

    // Named axes and buttons through the key map. Unknown names read 0 / false and warn once.
    static float axis(std::string_view name);
    // This frame only: the axis reads `value` whatever is held (scripted input).
    static void setAxisValue(std::string_view name, float value);
    static bool button(std::string_view name);
    static bool buttonDown(std::string_view name);
    static bool buttonUp(std::string_view name);
    static KeyMap& keyMap();
};

} // namespace platform
