#pragma once
// The timeline panel (on "GUI"): what the pointer and the composition load ask of it so far. A
// new press stops the playback and hides the indicator; a long press on a structure in a scene
// with keys shows the structures the timeline hides and, the first time, warns that the
// animation is being edited. A load stops the playback, links the keys and counts their length.
#include "platform/scene/Component.h"

class GUI_TIMELINE : public platform::Component {
  public:
    bool showIndicator = false;
    bool HidenObjectsAlert_done = false, EditingAnimationAlert_done = false;
    float TotalDuration = 0;
    int Loops = 0;
    int translationRequests = 0;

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

    // Starts playing (-1: the loop count set by the load).
    void PLAY(int loops);
    // Asks for the translations that the keys' captions refer to (counted until the player).
    void TranslateMsgs();
    // Links the keys' hide events to their structures now in play, and keeps the key indices in
    // step with the slots.
    void CorregirTimeline();
    // The sum of the pauses of the keys before the first empty slot.
    void CountTotalDuration();
};
