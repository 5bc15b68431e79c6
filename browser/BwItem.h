#pragma once
// One item of a browser section, as far as the puzzle shortcuts draw it; the browser model comes
// with the content browser.
#include "platform/gui/GuiRect.h"

namespace KES::BROWSER_lib {

struct bw_item {
    bool shortcuts_rendered = false;
    platform::GuiRect shortcuts_rectangle; // GUI space
};

} // namespace KES::BROWSER_lib
