#pragma once
// The timeline player and key editor (on "GUI"). Playback moves the orbit camera from key to key,
// rests on each for its pause with its caption and indicator, applies the keys' structure
// visibility and, looping, counts down and starts again. Every routine it starts, the camera's
// eased moves included, belongs to it, so stopping it stops them all. The editing operations
// change the scene's timeline for the environment editor and the composition load.
#include "gui/GUIGAL.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <glm/glm.hpp>

#include <memory>

class GUI_CONTROLLER;
class GUI_FLASH;
class LABELS_Script;
class MouseOrbit;
namespace KES {
class ObjDat;
} // namespace KES
namespace KES::GUI_lib {
struct InterfaceWindow;
}
namespace KES::TIMELINE_lib {
class TimeKey;
enum class TimeIndicatorType;
} // namespace KES::TIMELINE_lib

class GUI_TIMELINE : public platform::Component {
  public:
    using KeyPtr = std::shared_ptr<KES::TIMELINE_lib::TimeKey>;

    float TotalDuration = 5;
    bool showIndicator = false;
    // The camera matches the current key closely; set by the environment editor.
    bool cercaniaIndicator = false;
    glm::vec4 IndicatorAlpha{1.0f};
    // Seconds before a looping playback starts again; above 0 only during the count-down.
    float RepeatCountDown = 0;
    // Random marker of the latest key application.
    float LastAppliedMod = 0;
    float waittime = 0;
    bool HidenObjectsAlert_done = false, EditingAnimationAlert_done = false;

    GuiIconRef TX_Play{"TX_Play"}, TX_UNHIDE{"TX_UNHIDE"}, TX_Pause{"TX_Pause"}, TX_FF{"TX_FF"},
        TX_RW{"TX_RW"}, TX_REPEAT{"TX_REPEAT"};
    GuiIconRef TX_Indicator_flecha{"ind_flecha"}, TX_Indicator_circulo{"ind_circulo"},
        TX_Indicator_recta{"ind_recta"}, TX_Indicator_arco1{"ind_arco1"}, TX_Indicator_arco2{"ind_arco2"},
        TX_Indicator_arco3{"ind_arco3"}, TX_Indicator_rotacionDCH{"ind_rotacionDCH"},
        TX_Indicator_rotacionIZQ{"ind_rotacionIZQ"}, TX_Indicator_angulacion90DCH{"ind_angulacion90DCH"},
        TX_Indicator_angulacion90IZQ{"ind_angulacion90IZQ"}, TX_Indicator_movstep{"ind_movstep"};

    void onCreate() override;

    // Playback (GUI_TIMELINE_Playback.cpp). looptimes -1 loops for ever.
    void PLAY(int looptimes);
    void Play_NEW(int looptimes);
    platform::Routine PLAY_SUB(int looptimes);
    // Stops the playback routines and moves the camera to the key in 1 s; an index outside the
    // keys in use does nothing.
    void GoKey(int index);
    void StopMovie();
    void ResetPlayings();
    // Releases every structure in play from timeline control.
    void UnHide();
    platform::Routine RotateCamera(KeyPtr k, float duration);
    platform::Routine ZoomCamera(KeyPtr k, float duration);
    platform::Routine MoveCameraTarget(KeyPtr k, float duration);
    platform::Routine AlphaIndicator(KeyPtr k, float duration);
    platform::Routine hide(std::shared_ptr<KES::ObjDat> OD, float duration, float freezeOfStep);
    platform::Routine WaitForMouseStay();
    // The step's length from the camera's present state to the key: 1 to 3 seconds. Logs it.
    float StepDuration(const KES::TIMELINE_lib::TimeKey& k) const;
    // The rest on a key: its pause, or the caption's reading time when longer.
    static float RestTime(const KES::TIMELINE_lib::TimeKey& k);

    // Play buttons (GUI_TIMELINE_Buttons.cpp).
    void MakeCONTENTS_easy(KES::GUI_lib::InterfaceWindow& IFW);
    void MakeCONTENTS(KES::GUI_lib::InterfaceWindow& IFW);
    void MakePlayButtons(const platform::GuiRect& Area);

    // Key editing (GUI_TIMELINE_Editing.cpp).
    void CopyStageToKey(int index);
    void IntercalarKey(int index);
    void IntercambiarKeys(int index, int direction);
    void DeleteKey(int index);
    void ChangeFreezeTime(int index, float val);
    void CountTotalDuration();
    void PropagateAllEvents();
    void ApplyMods(int index, float durationOfStep = 0, float freezeOfStep = 0);
    void TranslateMsgs();
    // Turns the hide and show events of older compositions into visibility events, then
    // propagates; key 0 is not converted.
    void CorregirTimeline();
    // Shows structures the timeline hides; the first call also empties the flash queue. Always
    // false.
    bool HidenObjectsAlert();
    // The first time in a scene with keys: shows every structure and warns (GUI text 322, 20 s);
    // true when it warned.
    bool EditingAnimationAlert();

    // The picture of an indicator kind; none for undefined and the angulo members.
    const GuiIconRef* IndicatorPicture(KES::TIMELINE_lib::TimeIndicatorType kind) const;
    // The key in use at index, or none.
    static KeyPtr KeyAt(int index);

  private:
    MouseOrbit* orbit() const;
    LABELS_Script* labels();
    GUI_FLASH* flash();
    // Starts the three camera moves (in the given order) and the indicator fade.
    void StartMoves(const KeyPtr& k, float duration, bool targetBeforeZoom);
    void ShowCaption(const KES::TIMELINE_lib::TimeKey& k, float duration, bool fades);
};
