// The tool component's windows inside the window manager: the central menu and the cut slider.
#include "gui/InterfaceWindow.h"
#include "interaction/GUI_TOOLS.h"
#include "platform/gui/GuiRect.h"

void GUI_TOOLS::MakeCENTRALCONTENTS(const platform::GuiRect&) {}

void GUI_TOOLS::MakeDESLIZADOR(KES::GUI_lib::InterfaceWindow&) {}
