#pragma once
// A mode paired with a full set of interface switches, a login task and a camera mask. Carried:
// nothing builds one.
#include "gui/GUI_LOGIN.h"
#include "gui/GUI_lib.h"

#include <cstdint>

namespace KES::GUI_lib {

struct CustomGUIStep {
    GUIStep GS = GUIStep::undefined;
    bool Camera_ImageEffects = false, GUI_HEADER = false, GUI_ZOOM = false, GUI_STATER = false,
         GUI_SPEED = false, GUI_ANTICOPY = false, GUI_SOCIAL = false, GUI_OPCIONES = false, GUI_TIMER = false,
         GUI_ATLAS = false, GUI_TIMELINE = false, GUI_INFORMACION = false, GUI_TOOLS = false,
         GUI_SHORTCUTS = false, GUI_LABELS = false, GUI_CAMERATARGETCIRCLE = false,
         GUI_WRONGANWERSINDICATOR = false, GUI_LAST_WRONGANWERSINDICATOR = false,
         GUI_CURSOR_CUSTOMIZED = false, GUI_TOOLTIP = false, GUI_LOGIN = false, GUI_ERROR = false,
         GUI_HISTOLOGY = false, GUI_PICKERCOLOR = false, GUI_MODALWINDOW = false, GUI_TESTCREATOR = false,
         GUI_IMGCREATOR = false, GUI_TESTERRORMAKER = false;
    ::Login_TASK Login_TASK_ = ::Login_TASK::WELCOME;
    uint32_t cullingMask = 0;
};

} // namespace KES::GUI_lib
