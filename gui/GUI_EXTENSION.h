#pragma once
// The side and easy windows that the loader opens and closes; drawing them comes with the GUI.
#include "gui/InterfaceWindow.h"
#include "platform/scene/Component.h"

class GUI_EXTENSION : public platform::Component {
  public:
    using Window = KES::GUI_lib::InterfaceWindow;
    Window IF_EXT_LOADINGCOMP{"IF_EXT_LOADINGCOMP", {}};
    Window IF_EXT_BROWSER{"IF_EXT_BROWSER", {0, 0, 350, 720}};
    Window IF_EXT_LOGIN{"IF_EXT_LOGIN", {}};
    Window IF_EXT_TIMELINE_easy{"IF_EXT_TIMELINE_easy", {}};
    Window IF_EXT_TABLEVIEWER{"IF_EXT_TABLEVIEWER", {}};
    Window IF_EXT_HTML_easy{"IF_EXT_HTML_easy", {}};
    Window IF_EXT_TEST_easy_FindWord{"IF_EXT_TEST_easy_FindWord", {}};
    Window IF_EXT_TEST_easy_FindPoint{"IF_EXT_TEST_easy_FindPoint", {}};
};
