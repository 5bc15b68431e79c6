#pragma once
// The timeline panel (on "GUI"): what the pointer asks of it so far. A new press stops the
// playback and hides the indicator; the two one-time alerts of structure clicks in a scene with
// keys come with the key editing.
#include "platform/scene/Component.h"

class GUI_TIMELINE : public platform::Component {
  public:
    bool showIndicator = false;
    bool HidenObjectsAlert_done = false, EditingAnimationAlert_done = false;
    int HidenObjectsAlerts = 0; // how often the hidden-objects alert was asked

    // Ends the playback of the current scene's timeline.
    void StopMovie();
    // Whether an alert about editing the animation was shown (none is shown yet).
    bool EditingAnimationAlert() { return false; }
    void HidenObjectsAlert() { ++HidenObjectsAlerts; }
};
