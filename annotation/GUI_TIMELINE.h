#pragma once
// The timeline panel (on "GUI"): what the pointer asks of it so far. A new press stops the
// playback and hides the indicator; a long press on a structure in a scene with keys shows the
// structures the timeline hides and, the first time, warns that the animation is being edited.
#include "platform/scene/Component.h"

class GUI_TIMELINE : public platform::Component {
  public:
    bool showIndicator = false;
    bool HidenObjectsAlert_done = false, EditingAnimationAlert_done = false;

    // Ends the playback of the current scene's timeline.
    void StopMovie();
    // Releases every structure in play from timeline control.
    void UnHide();
    // The first time in a scene with keys: shows every structure and warns (GUI text 322, 20 s);
    // true when it warned.
    bool EditingAnimationAlert();
    // Shows structures the timeline hides; the first call also empties the flash queue.
    // Always false.
    bool HidenObjectsAlert();
};
