#pragma once
// One side or easy window of the interface: a name and the area it covers, in GUI units.
#include <string>

namespace KES::GUI_lib {

struct Area {
    float x = 0, y = 0, width = 0, height = 0;
};

struct InterfaceWindow {
    std::string name;
    Area TotalArea;
};

} // namespace KES::GUI_lib
