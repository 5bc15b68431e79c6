#pragma once
// The pointer pack: the single place where the mouse and the touch screen are sampled. It keeps
// the pointer in screen pixels (origin bottom left) and in GUI pixels (origin top left), how long
// each button has been held, where the latest press started, the distance between two fingers
// and the per-frame deltas; its press detector advances the two pointer steps of the current
// interaction state once per update pass.
#include "core/FxHandler.h"

#include <glm/glm.hpp>

#include <vector>

namespace KES::GV_packs {

struct MOUSE {
    float dragging_sensitivity = 10; // city-block pixels a press must move to become a drag
    float TimeWithoutMove = 0;
    float LeftTimePressed = 0;
    float Last_LeftTimePressed = 0;
    float RightTimePressed = 0;
    float Last_RightTimePressed = 0;
    glm::vec2 Innertia{0.0f};
    glm::vec2 Pressed_StartPoint{0.0f};
    glm::vec2 Pressed_StartPoint_InvY{0.0f};
    float differenceX = 0; // last minus current: positive when the pointer moved left
    float differenceY = 0; // positive when the pointer moved down
    float differenceX_interpolated = 0;
    float differenceY_interpolated = 0;
    float differenceX_100ms = 0;
    float differenceY_100ms = 0;
    glm::vec2 current_Screen{0.0f};
    glm::vec2 current_Screen_InvY{0.0f};
    float last_ScreenX = 50;
    float last_ScreenY = 50;
    glm::vec2 last_Screen{0.0f};
    glm::vec2 last_Screen_InvY{0.0f};
    float TimeStart = 5;
    float TimeFinal = 15;
    float TwoFingersDistance = 0;
    float last_TwoFingersDistance = 0;
    float difference_TwoFingersDistance = 0; // positive while the fingers close
    float StartDistance_TwoFingersDistance = 0;
    bool Pressed = false;
    bool LAST_Pressed = false;
    bool TwoFingers = false;
    bool ThreeFingers = false;
    bool RightPressed = false;
    bool LAST_RightPressed = false;
    std::vector<FxHandler> OnPressingFX;
    std::vector<FxHandler> OnRealeaseFX;
    std::vector<FxHandler> OnStartDraggingFX;
    std::vector<FxHandler> OnStopDraggingFX;

    // The mouse, or on Android the one touch or the mean of several (none leaves it as it was);
    // then the same points with y measured from the top.
    void RefreshMousePosition();
    // Samples the buttons and touches and advances the left and the right step; returns Pressed.
    bool CheckPressed();

    // Set and Clear empty the list before they subscribe the one callback they are given.
    void Add_OnPressingFX(FxHandler fx) { OnPressingFX.push_back(std::move(fx)); }
    void Set_OnPressingFX(FxHandler fx) { OnPressingFX.assign(1, std::move(fx)); }
    void Clear_OnPressingFX(FxHandler fx) { OnPressingFX.assign(1, std::move(fx)); }
    void Launch_OnPressingFX(const FxArgs& e) const { Launch(OnPressingFX, e); }
    void Add_OnRealeaseFX(FxHandler fx) { OnRealeaseFX.push_back(std::move(fx)); }
    void Set_OnRealeaseFX(FxHandler fx) { OnRealeaseFX.assign(1, std::move(fx)); }
    void Clear_OnRealeaseFX(FxHandler fx) { OnRealeaseFX.assign(1, std::move(fx)); }
    void Launch_OnRealeaseFX(const FxArgs& e) const { Launch(OnRealeaseFX, e); }
    void Add_OnStartDraggingFX(FxHandler fx) { OnStartDraggingFX.push_back(std::move(fx)); }
    void Set_OnStartDraggingFX(FxHandler fx) { OnStartDraggingFX.assign(1, std::move(fx)); }
    void Clear_OnStartDraggingFX(FxHandler fx) { OnStartDraggingFX.assign(1, std::move(fx)); }
    void Launch_OnStartDraggingFX(const FxArgs& e) const { Launch(OnStartDraggingFX, e); }
    void Add_OnStopDraggingFX(FxHandler fx) { OnStopDraggingFX.push_back(std::move(fx)); }
    void Set_OnStopDraggingFX(FxHandler fx) { OnStopDraggingFX.assign(1, std::move(fx)); }
    void Clear_OnStopDraggingFX(FxHandler fx) { OnStopDraggingFX.assign(1, std::move(fx)); }
    void Launch_OnStopDraggingFX(const FxArgs& e) const { Launch(OnStopDraggingFX, e); }

  private:
    // In order; an empty list does nothing. A callback may change the list it is called from.
    static void Launch(std::vector<FxHandler> list, const FxArgs& e) {
        for (const FxHandler& fx : list)
            fx.invoke(e);
    }

    bool MovedBeyondThreshold() const;
    void SampleButtons();
    void StartPrimaryPress();
    void StartRightPress();
    void HoldPrimary();
    void HoldRight();
    void ReleasePrimary();
    void ReleaseRight();
};

} // namespace KES::GV_packs
