#pragma once
// The timeline panel (on "GUI"): what the pointer and the composition load ask of it so far. A
// new press stops the playback and hides the indicator; a long press on a structure in a scene
// with keys shows the structures the timeline hides and, the first time, warns that the
// animation is being edited. A load stops the playback, links the keys and counts their length.
#include "gui/GUIGAL.h"
#include "platform/scene/Component.h"

class GUI_TIMELINE : public platform::Component {
  public:
    bool showIndicator = false;
    // The editor's indicator preview is near its key; the indicator's GUI alpha.
    bool cercaniaIndicator = false;
    float IndicatorAlpha = 1;
    GuiIconRef TX_Indicator_flecha{"ind_flecha"}, TX_Indicator_circulo{"ind_circulo"},
        TX_Indicator_recta{"ind_recta"}, TX_Indicator_arco1{"ind_arco1"}, TX_Indicator_arco2{"ind_arco2"},
        TX_Indicator_arco3{"ind_arco3"}, TX_Indicator_rotacionDCH{"ind_rotacionDCH"},
        TX_Indicator_rotacionIZQ{"ind_rotacionIZQ"}, TX_Indicator_angulacion90DCH{"ind_angulacion90DCH"},
        TX_Indicator_angulacion90IZQ{"ind_angulacion90IZQ"}, TX_Indicator_movstep{"ind_movstep"};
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
