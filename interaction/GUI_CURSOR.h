#pragma once
// The pointer component on "GUI": it turns the pointer steps into actions on the 3D view. For now
// it samples the pointer once per update pass, tests whether the pointer is over the GUI and
// restarts the press times at the first frame of each press.
#include "platform/scene/Component.h"

class GUI_CURSOR : public platform::Component {
  public:
    // The drag threshold: a few pixels for the precise pointers of web pages and the development
    // editor, more for fingers and desktops.
    void onCreate() override;
    void update() override;

    void EVALUATE();
    // Called by the GUI pass: the waiting cursor and the tool cursor. Nothing drawn yet.
    void Create_TimedCursor() {}
    void Create_Cursor() {}

    // Opens the central menu's panel centred on a screen point; not in the lite interface.
    void ShowCentralMenu(float x, float y, int panel);
};
