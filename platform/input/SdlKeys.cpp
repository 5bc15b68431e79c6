/*
 * Maps a scancode to a Key in two steps. Letters, the digits 1 to 9 and the function keys F1 to
 * F12 are runs in SDL's numbering and are mapped by their distance from the start of the run;
 * whatever is left goes through the switch in specialKey().
 */
#include "platform/input/SdlKeys.h"

#include <SDL2/SDL_scancode.h>

namespace platform {
namespace {

// Works only while Key lists each run without gaps and in SDL's order; inserting a value inside A
// to Z, Digit1 to Digit9 or F1 to F12 would shift the keys after it.
Key offsetKey(Key first, int offset) {
    return static_cast<Key>(static_cast<int>(first) + offset);
}

Key specialKey(int sc) {
    switch (sc) {
    case SDL_SCANCODE_0:
        return Key::Digit0;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_RETURN:
        return Key::Return;
    case SDL_SCANCODE_KP_ENTER:
        return Key::KeypadEnter;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_DELETE:
        return Key::Delete;
    case SDL_SCANCODE_INSERT:
        return Key::Insert;
    case SDL_SCANCODE_CLEAR:
        return Key::Clear;
    // The keypad's clear key shares Key::Clear with the main one, just as the menu and application
    // keys below share Key::Menu.
    case SDL_SCANCODE_KP_CLEAR:
        return Key::Clear;
    case SDL_SCANCODE_MENU:
        return Key::Menu;
    case SDL_SCANCODE_APPLICATION:
        return Key::Menu;
    case SDL_SCANCODE_HOME:
        return Key::Home;
    case SDL_SCANCODE_END:
        return Key::End;
    case SDL_SCANCODE_PAGEUP:
        return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
        return Key::PageDown;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_MINUS:
        return Key::Minus;
    case SDL_SCANCODE_EQUALS:
        return Key::Equals;
    case SDL_SCANCODE_KP_PLUS:
        return Key::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS:
        return Key::KeypadMinus;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightCtrl;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    default:
        return Key::None;
    }
}

} // namespace

Key keyFromScancode(int sc) {
    // The scancode for C lies 2 after the one for A, so it gives the Key 2 after Key::A.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return offsetKey(Key::A, sc - SDL_SCANCODE_A);
    // SDL orders the digit row 1..9, 0.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return offsetKey(Key::Digit1, sc - SDL_SCANCODE_1);
    // F13 and above are outside this run and come out of specialKey() as Key::None.
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return offsetKey(Key::F1, sc - SDL_SCANCODE_F1);
    return specialKey(sc);
}

} // namespace platform
