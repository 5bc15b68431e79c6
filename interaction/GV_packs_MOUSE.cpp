/*
 * Turns mouse buttons and touches into the steps of a press: start, hold, drag and release, for
 * one, two or three fingers and for the right button. CheckPressed drives it, in one pass per
 * call: it keeps the previous flags, refreshes the position, samples the buttons, and compares old
 * and new flags to choose the start, hold or release handler. The resulting steps are written to
 * the stage's ACT.AA; the hold handlers also read ACT.LAST, which must hold the steps of the pass
 * before. Both buttons share one press start point, against which dragging is measured.
 */
#include "interaction/GV_packs_MOUSE.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "interaction/AA_lib.h"
#include "platform/base/FrameClock.h"
#include "platform/input/Input.h"
#include "platform/system/SystemInfo.h"

#include <cmath>

namespace KES::GV_packs {
namespace {

using AA_lib::mouseStep;
using platform::Input;

bool OnAndroid() {
    return platform::SystemInfo::platform() == platform::PlatformKind::Android;
}

float TouchDistance(int a, int b) {
    return glm::distance(Input::touch(a).position, Input::touch(b).position);
}

AA_lib::Actions& AA() {
    return Pack::STAGEs().main.ACT.AA;
}

const AA_lib::Actions& LAST() {
    return Pack::STAGEs().main.ACT.LAST;
}

} // namespace

// On Android the position is the mean of all touches: (0, 0) and (100, 40) give (50, 20). With no
// touch left it keeps its last value, so a release is still seen where the fingers were.
void MOUSE::RefreshMousePosition() {
    if (!OnAndroid()) {
        current_Screen = Input::mousePosition();
    } else if (const int n = Input::touchCount(); n > 0) {
        glm::vec2 sum{0.0f};
        for (int i = 0; i < n; ++i)
            sum += Input::touch(i).position;
        current_Screen = sum / static_cast<float>(n);
    }
    const auto height = static_cast<float>(platform::SystemInfo::screenHeight());
    // Same point with y counted from the other edge: on a screen 1000 high, y = 200 becomes 800.
    current_Screen_InvY = {current_Screen.x, height - current_Screen.y};
    Pressed_StartPoint_InvY = {Pressed_StartPoint.x, height - Pressed_StartPoint.y};
}

bool MOUSE::CheckPressed() {
    LAST_Pressed = Pressed;
    LAST_RightPressed = RightPressed;
    RefreshMousePosition();
    // Cleared in each pass because SampleButtons sets them only when two or more touches are down.
    TwoFingers = ThreeFingers = false;
    SampleButtons();

    // The tests on the old and new flag exclude each other, so a button gets exactly one of start,
    // hold, release or idle in a pass.
    if (!LAST_Pressed && Pressed) StartPrimaryPress();
    if (!LAST_RightPressed && RightPressed) StartRightPress();
    if (LAST_Pressed && Pressed) HoldPrimary();
    if (LAST_RightPressed && RightPressed) HoldRight();
    if (LAST_Pressed && !Pressed) ReleasePrimary();
    if (LAST_RightPressed && !RightPressed) ReleaseRight();
    // The deltas are those of the previous late pass.
    const mouseStep idle = differenceX != 0 || differenceY != 0 ? mouseStep::moving : mouseStep::nothing;
    // Needs the button up in two passes running, so a release step lasts until the next pass
    // before it gives way to moving or nothing.
    if (!LAST_Pressed && !Pressed) AA().LeftMouseStep = idle;
    if (!LAST_RightPressed && !RightPressed) AA().RightMouseStep = idle;
    return Pressed;
}

// Adds the horizontal and vertical distances instead of taking the straight line: 6 across and 5
// up count as 11, not 7.8. A sum equal to the sensitivity is not yet a drag.
bool MOUSE::MovedBeyondThreshold() const {
    return std::fabs(Pressed_StartPoint.x - current_Screen.x) +
               std::fabs(Pressed_StartPoint.y - current_Screen.y) >
           dragging_sensitivity;
}

void MOUSE::SampleButtons() {
    const float dt = platform::FrameClock::deltaTime();
    const int touches = Input::touchCount();
    // Any touch counts as the primary button, so fingers and the left button go through the same
    // handlers.
    Pressed = touches > 0 || Input::mouseButton(static_cast<int>(platform::MouseButton::Left));
    if (Pressed) LeftTimePressed += dt;
    if (touches >= 2) {
        TwoFingers = touches == 2;
        ThreeFingers = touches == 3;
        TwoFingersDistance = TouchDistance(0, 1);
        // Last distance minus present one, so it is positive when the fingers close: from 200 to
        // 180 gives 20. With more than two touches the first two are still the ones measured.
        difference_TwoFingersDistance = last_TwoFingersDistance - TwoFingersDistance;
        last_TwoFingersDistance = TwoFingersDistance;
    } else if (touches == 1) {
        TwoFingersDistance = last_TwoFingersDistance = difference_TwoFingersDistance = 0;
        StartDistance_TwoFingersDistance = 0;
    }
    // A right button under two fingers is taken for a stray contact.
    RightPressed = touches < 2 && Input::mouseButton(static_cast<int>(platform::MouseButton::Right));
    if (RightPressed) RightTimePressed += dt;
}

// On Android the number of fingers in the first pass decides whether the press starts as a one-,
// two- or three-finger one; elsewhere it starts as a single press.
void MOUSE::StartPrimaryPress() {
    mouseStep& step = AA().LeftMouseStep;
    if (OnAndroid()) {
        const int touches = Input::touchCount();
        if (touches == 1 || Input::mouseButton(static_cast<int>(platform::MouseButton::Left))) {
            step = mouseStep::startpressing;
            StartDistance_TwoFingersDistance = 0;
        } else if (touches == 2) {
            step = mouseStep::two_startpressing;
            StartDistance_TwoFingersDistance = TouchDistance(0, 1);
        } else if (touches == 3) {
            step = mouseStep::three_startpressing;
            StartDistance_TwoFingersDistance = TouchDistance(0, 2);
        }
        // Four or more touches leave the step as it was.
    } else {
        step = mouseStep::startpressing;
    }
    Innertia = {0.0f, 0.0f};
    // SampleButtons has already run in this pass and compared the fingers with a distance from
    // before the press, so that difference is dropped.
    difference_TwoFingersDistance = 0;
    Pressed_StartPoint = current_Screen;
}

void MOUSE::StartRightPress() {
    AA().RightMouseStep = mouseStep::startpressing;
    Innertia = {0.0f, 0.0f};
    difference_TwoFingersDistance = 0;
    StartDistance_TwoFingersDistance = 0;
    Pressed_StartPoint = current_Screen;
}

// A start step lasts one pass and becomes the matching pressing step. After that the branches go
// by the step of the pass before, so a press has to rest in pressing before it can turn into a
// drag. No branch leads from two fingers back to one.
void MOUSE::HoldPrimary() {
    mouseStep& step = AA().LeftMouseStep;
    const mouseStep last = LAST().LeftMouseStep;
    const bool twoTouches = Input::touchCount() == 2;
    if (step == mouseStep::startpressing) {
        step = mouseStep::pressing;
    } else if (step == mouseStep::two_startpressing) {
        step = mouseStep::two_pressing;
    } else if (step == mouseStep::three_startpressing) {
        step = mouseStep::three_pressing;
    } else if (last == mouseStep::pressing) {
        // The second finger is tested before the movement: as it lands, the averaged position
        // jumps, and that alone could pass for a drag.
        if (twoTouches)
            step = mouseStep::two_pressing;
        else if (MovedBeyondThreshold())
            step = mouseStep::dragging;
    } else if (last == mouseStep::two_pressing) {
        if (MovedBeyondThreshold()) step = mouseStep::two_dragging;
    } else if (last == mouseStep::three_pressing) {
        if (MovedBeyondThreshold()) step = mouseStep::three_dragging;
    } else if (last == mouseStep::dragging) {
        if (twoTouches) step = mouseStep::two_dragging;
    }
}

void MOUSE::HoldRight() {
    mouseStep& step = AA().RightMouseStep;
    if (step == mouseStep::startpressing)
        step = mouseStep::pressing;
    else if (LAST().RightMouseStep == mouseStep::pressing && MovedBeyondThreshold())
        step = mouseStep::dragging;
}

// Keeps taps and drags apart at the end: a press that did not become a drag ends in a releasing
// step, a drag in its own releasingdraging step. Any other step is left as it is.
void MOUSE::ReleasePrimary() {
    mouseStep& step = AA().LeftMouseStep;
    switch (step) {
    case mouseStep::startpressing:
    case mouseStep::pressing:
        step = mouseStep::releasing;
        break;
    case mouseStep::dragging:
        step = mouseStep::releasingdraging;
        break;
    case mouseStep::two_startpressing:
    case mouseStep::two_pressing:
        step = mouseStep::two_releasing;
        break;
    case mouseStep::two_dragging:
        step = mouseStep::two_releasingdraging;
        break;
    // The hold handler does not set this step, but a press that is in it still ends in a release
    // step of its own.
    case mouseStep::two_zooming:
        step = mouseStep::two_releasingzooming;
        break;
    case mouseStep::three_startpressing:
    case mouseStep::three_pressing:
        step = mouseStep::three_releasing;
        break;
    case mouseStep::three_dragging:
        step = mouseStep::three_releasingdraging;
        break;
    default:
        break;
    }
}

// The right button has no finger variants, so two outcomes are enough: released after a press or
// after a drag.
void MOUSE::ReleaseRight() {
    mouseStep& step = AA().RightMouseStep;
    if (step == mouseStep::startpressing || step == mouseStep::pressing)
        step = mouseStep::releasing;
    else if (step == mouseStep::dragging)
        step = mouseStep::releasingdraging;
}

} // namespace KES::GV_packs
