// Kinetic scroll views: one drag step per frame from the pointer, then the clipped view whose
// content the view's own callback draws.
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/FrameClock.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/system/SystemInfo.h"

#include <algorithm>
#include <cmath>

namespace {

using KES::AA_lib::mouseStep;

constexpr const char* kWheelAxis = "Mouse ScrollWheel";

// How far one wheel notch moves the target (virtual pixels; the wheel's sign is reversed).
constexpr float kWheelStep = 500.0f;
// Impulse per pointer pixel of a drag, per dot of density.
constexpr float kDragImpulse = 40.0f;
// Target movement per pointer pixel of a drag, scaled by the view's share of the screen.
constexpr float kDragScroll = 250.0f;
// How far a drag may pull the target past either end, which eases back when released.
constexpr float kOverscroll = 50.0f;
// Easing: the share of the remaining distance covered per second, and at most per frame.
constexpr float kEaseRate = 4.0f;
constexpr float kEaseMaxStep = 0.25f;
// Closer than this, the view jumps to its target.
constexpr float kSnapDistance = 0.9f;
// An impulse component below this has died out.
constexpr float kImpulseRest = 0.005f;
// The pointer must move this far from the press before a drag scrolls (screen pixels).
constexpr float kTouchDragThreshold = 10.0f;
constexpr float kPointerDragThreshold = 2.0f;

// a when v < a, else b when v > b, else v: with b < a the result is a or b.
float Clamp(float v, float a, float b) {
    if (v < a) return a;
    if (v > b) return b;
    return v;
}

bool IsRelease(mouseStep s) {
    return s == mouseStep::releasing || s == mouseStep::two_releasing || s == mouseStep::three_releasing ||
           s == mouseStep::releasingdraging || s == mouseStep::two_releasingdraging ||
           s == mouseStep::three_releasingdraging;
}

bool Finite(float v) {
    return std::isfinite(v);
}

float DragThreshold() {
    return platform::SystemInfo::platform() == platform::PlatformKind::Android ? kTouchDragThreshold
                                                                               : kPointerDragThreshold;
}

} // namespace

void GUI_CONTROLLER::DraggableScrollView(DragHelper& DH) {
    const int64_t frame = platform::FrameClock::frameCount();
    // One step per frame; the wheel may ask for another, which one pass per frame never does.
    if (DH.LastRenderedFrame != frame || platform::Input::axis(kWheelAxis) != 0) {
        DH.LastRenderedFrame = frame;
        ScrollDrag(DH, 1);
    }
    platform::Gui::beginScrollView(DH.RECT_EXT, DH.ScrollV2, DH.RECT_int, false, false);
    if (DH.FxH) {
        DraggableFxH = *DH.FxH;
        DH.FxH->invoke(DH);
    }
    platform::Gui::endScrollView();
    Last_ScrollV2_Y = DH.ScrollV2.y;
}

bool GUI_CONTROLLER::ScrollDrag(DragHelper& DH, float Direction) {
    const auto& act = KES::Pack::STAGEs().main.ACT;
    const auto& mouse = KES::Pack::MOUSE();
    const mouseStep step = act.AA.LeftMouseStep, last = act.LAST.LeftMouseStep;
    float wheel = platform::Input::axis(kWheelAxis);
    if (!Finite(wheel)) wheel = 0;
    const glm::vec2 pointer = mouse.current_Screen;
    if (step == mouseStep::startpressing || last == mouseStep::startpressing) {
        DH.MouseScreenStart = pointer;
        DH.ScrollV2_origin = DH.ScrollV2;
        DH.ScrollV2_searched = DH.ScrollV2;
    }
    if (IsRelease(step)) currentfocus_hotcomp = 0;
    DH.dragging = false;
    DH.MouserOverActArea = false;
    const glm::vec2 virtualPointer{pointer.x * ScreenWidthRel,
                                   static_cast<float>(ScreenHeightCorrected) - pointer.y * ScreenHeightRel};
    if (DH.RECT_ACTIVE.contains(virtualPointer)) DH.MouserOverActArea = true;
    if (wheel != 0 && DH.MouserOverActArea) DH.ScrollV2_searched.y = DH.ScrollV2.y + wheel * -kWheelStep;

    const int hot = platform::Gui::hotControl(), keyboard = platform::Gui::keyboardControl();
    const bool guiFree = hot == 0 || hot == unfocus_hotcomp || keyboard == unfocus_hotkeyboard ||
                         keyboard == -1 || keyboard == 0;
    const float T = DragThreshold();
    const bool beyondThreshold =
        std::abs(pointer.y - DH.MouseScreenStart.y) > T || std::abs(pointer.x - DH.MouseScreenStart.x) > T;
    // A view without size, or no density, has no drag factor; odd pointer deltas are ignored.
    const bool measurable = DH.RECT_EXT.width > 0 && DH.RECT_EXT.height > 0 && DpiSimulated > 0 &&
                            Finite(mouse.differenceX) && Finite(mouse.differenceY) &&
                            Finite(mouse.differenceX_interpolated) && Finite(mouse.differenceY_interpolated);
    if (step == mouseStep::dragging && guiFree && DH.MouserOverActArea &&
        (DH.LAST_dragging || beyondThreshold) && measurable) {
        const float k = DH.Get_AccelerationMultipler() * kDragImpulse * Direction / DpiSimulated;
        DH.Aceleration.x += k * mouse.differenceX_interpolated;
        DH.Aceleration.y += -k * mouse.differenceY_interpolated;
        if (wheel == 0) {
            DH.ScrollV2_searched.x +=
                mouse.differenceX * (ScreenWidthCorrected / DH.RECT_EXT.width / DpiSimulated) * kDragScroll;
            DH.ScrollV2_searched.y += mouse.differenceY *
                                      (ScreenHeightCorrected / DH.RECT_EXT.height / DpiSimulated) *
                                      -kDragScroll;
        }
        DH.ScrollV2_searched.x =
            Clamp(DH.ScrollV2_searched.x, -kOverscroll, DH.RECT_int.width - DH.RECT_EXT.width + kOverscroll);
        DH.ScrollV2_searched.y = Clamp(DH.ScrollV2_searched.y, -kOverscroll,
                                       DH.RECT_int.height - DH.RECT_EXT.height + kOverscroll);
        DH.dragging = true;
        DH.decelerando = true;
    }
    if (step == mouseStep::startpressing || last == mouseStep::startpressing || step == mouseStep::pressing ||
        wheel != 0)
        DH.Aceleration = glm::vec2(0.0f);

    const float fraction = Clamp(platform::FrameClock::deltaTime() * kEaseRate, 0.0f, kEaseMaxStep);
    float x = DH.ScrollV2_searched.x;
    if (std::abs(DH.ScrollV2_searched.x - DH.ScrollV2.x) > kSnapDistance)
        x = DH.ScrollV2.x + (DH.ScrollV2_searched.x - DH.ScrollV2.x) * fraction;
    DH.ScrollV2.x = Clamp(x, 0.0f, std::max(DH.RECT_int.width - DH.RECT_EXT.width, 0.0f));
    const float y0 = Clamp(DH.ScrollV2.y, 0.0f, std::max(DH.RECT_int.height - DH.RECT_EXT.height, 0.0f));
    if (std::abs(DH.ScrollV2_searched.y - y0) > kSnapDistance)
        DH.ScrollV2.y = y0 + (DH.ScrollV2_searched.y - y0) * fraction;
    else
        DH.ScrollV2.y = DH.ScrollV2_searched.y;

    if (std::abs(DH.Aceleration.x) < kImpulseRest) DH.Aceleration.x = 0;
    if (std::abs(DH.Aceleration.y) < kImpulseRest) DH.Aceleration.y = 0;
    DH.deltaScrollV2 = DH.ScrollV2 - DH.LAST_ScrollV2;
    DH.LAST_ScrollV2 = DH.ScrollV2;
    DH.deltaAceleration = DH.LAST_Aceleration - DH.Aceleration;
    DH.LAST_Aceleration = DH.LAST2_Aceleration;
    DH.LAST2_Aceleration = DH.Aceleration;
    DH.LAST_MouserOverActArea = DH.LAST2_MouserOverActArea;
    DH.LAST_dragging = DH.LAST2_dragging;
    DH.LAST2_dragging = DH.dragging;
    DH.LAST2_MouserOverActArea = DH.MouserOverActArea;
    return DH.dragging;
}
