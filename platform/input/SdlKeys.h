#pragma once
// SDL2 scancodes to our physical keys.
#include "platform/input/Key.h"

namespace platform {

// Key::None for scancodes we do not name.
Key keyFromScancode(int scancode);

} // namespace platform
