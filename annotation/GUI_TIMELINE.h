#pragma once
// The timeline panel (on "GUI"): what a composition load asks of it. Playing the keys, the
// indicator and the panel itself come with the timeline player.
#include "platform/scene/Component.h"

class GUI_TIMELINE : public platform::Component {
  public:
    float TotalDuration = 0;
    int Loops = 0;
    int translationRequests = 0;

    // Clears the playing flags of the timeline and of every key.
    void StopMovie();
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
