#pragma once
// One side or easy window of the interface: a name and the area it covers, in GUI units.
#include "platform/gui/GuiRect.h"

#include <string>

namespace KES::GUI_lib {

struct InterfaceWindow {
    std::string name;
    platform::GuiRect TotalArea;
};

} // namespace KES::GUI_lib
