#include "interaction/GUI_KEYBOARD.h"

#include "platform/input/Input.h"

void GUI_KEYBOARD::update() {
    if (CheckESC()) ++ListenESC_counter;
}

bool GUI_KEYBOARD::CheckESC() const {
    return platform::Input::keyDown(platform::Key::Escape);
}
