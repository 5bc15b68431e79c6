// Playback: the tour routine, the jump to one key, the stop, and the routines of one step.
#include "annotation/GUI_TIMELINE.h"
#include "core/TextFields.h"

#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/FlashMsg.h"
#include "core/NumberText.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "dialogs/TextTrim.h"
#include "gui/GUI_FLASH.h"
#include "interaction/GV_packs_MOUSE.h"
#include "interaction/MouseOrbit.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Euler.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

auto& Timeline() {
    return KES::Pack::STAGEs().main.TIMELINE;
}

float CaptionLength(const KES::TIMELINE_lib::TimeKey& k) {
    return static_cast<float>(KES::DIALOGS_lib::CharCount(k.msg.TransMsg));
}

// Orbit angles (x yaw, y pitch) as the orbit camera turns them into an orientation.
glm::quat Orientation(glm::vec2 xy) {
    // The angles swap places: the pitch turns about the first axis and the yaw about the second.
    return platform::eulerDegrees({xy.y, xy.x, 0.0f});
}

// StepDuration divides by the size, so zero has to be kept out as well as values that are not
// finite.
bool UsableZoom(float zoom) {
    return std::isfinite(zoom) && zoom > 0;
}

} // namespace

float GUI_TIMELINE::RestTime(const KES::TIMELINE_lib::TimeKey& k) {
    // At 0.075 s a character, 80 characters need 6 s and outlast a pause of 2 s; an empty caption
    // leaves the pause as it is.
    return std::max(k.PauseDelay, CaptionLength(k) * 0.075f);
}

// Turn, target shift and size change each give a time, and the longest sets the step, so the
// largest change is not rushed.
float GUI_TIMELINE::StepDuration(const KES::TIMELINE_lib::TimeKey& k) const {
    const auto& cam = KES::Pack::STAGEs().main.CAMARA;
    auto* o = orbit();
    const glm::vec2 wanted = o ? o->RealXY : glm::vec2(0.0f);
    // The absolute value picks the shorter way round, since a quaternion and its negative are the
    // same orientation. The cap at 1 keeps a rounding excess from making acos undefined.
    const float cosHalf =
        std::min(1.0f, std::fabs(glm::dot(Orientation(wanted), Orientation(k.CameraRotXY))));
    const float theta = glm::degrees(2.0f * std::acos(cosHalf));
    // A turn of 40 degrees gives 1 s and one of 90 degrees gives 1.5 s.
    const float a = std::sqrt(theta / 40);
    float d = std::max(1.0f, a);
    float p = 0;
    if (const auto* camera = o && o->MainCamera ? o->MainCamera.get() : platform::Camera::main()) {
        const glm::vec3 now = camera->worldToViewportPoint(cam.CameraTargetRealPos);
        const glm::vec3 goal = camera->worldToViewportPoint(k.TargetPos);
        // The shift is measured on screen, in fractions of the view: half a view gives about 1.41
        // s, a whole one 2 s. A distance that is not finite is left out.
        const float delta = glm::length(glm::vec2(now) - glm::vec2(goal));
        if (std::isfinite(delta)) p = std::sqrt(4 * delta);
    }
    d = std::max(d, p);
    // A key without a usable size keeps the camera's size.
    const float z = UsableZoom(k.Zoom) ? std::sqrt(2 * std::fabs(1 - cam.CurrentOrthoSize / k.Zoom)) : 0.0f;
    d = std::max(d, z);
    d = std::min(3.0f, std::max(1.0f, std::isfinite(d) ? d : 3.0f));
    using KES::NumberText::General;
    platform::Log::message("angle" + General(a) + "   distance" + General(p) + "   zoom" + General(z) +
                           " durationOfStep" + General(d));
    return d;
}

void GUI_TIMELINE::PLAY(int looptimes) {
    startRoutine(PLAY_SUB(looptimes));
}

void GUI_TIMELINE::Play_NEW(int looptimes) {
    PLAY(looptimes);
}

// The four routines run side by side and nothing here waits for them; a caller that needs the
// camera to arrive waits for the duration itself.
void GUI_TIMELINE::StartMoves(const KeyPtr& k, float duration, bool targetBeforeZoom) {
    startRoutine(RotateCamera(k, duration));
    if (targetBeforeZoom) startRoutine(MoveCameraTarget(k, duration));
    startRoutine(ZoomCamera(k, duration));
    if (!targetBeforeZoom) startRoutine(MoveCameraTarget(k, duration));
    startRoutine(AlphaIndicator(k, duration));
}

void GUI_TIMELINE::ShowCaption(const KES::TIMELINE_lib::TimeKey& k, float duration, bool fades) {
    auto* f = flash();
    if (!f) return;
    // A blank caption clears the queue, so the previous key's text does not stay up over this key.
    if (KES::TextFields::Trimmed(k.msg.TransMsg).empty()) {
        f->FH.Clear();
        return;
    }
    if (fades)
        f->RefreshFlashMsg(k.msg.TransMsg, duration, 0.2f, 0.2f);
    else
        f->RefreshFlashMsg(std::make_shared<FlashMsg>(k.msg.TransMsg, duration, flashtype::undefined,
                                                      flashpos::top, flashover::stage, 0.0f, 0.0f, nullptr));
}

platform::Routine GUI_TIMELINE::PLAY_SUB(int looptimes) {
    auto& timeline = Timeline();
    // Nothing to play; without a current key the tour starts from the first.
    if (timeline.KeyCount <= 0) co_return;
    // A tour stopped during its count-down leaves this above 0, and with Playing set the buttons
    // would show the count-down instead of pause.
    RepeatCountDown = 0;
    timeline.Playing = true;
    if (auto* l = labels()) l->Hide_GUITextLabels();
    UnHide();
    // The tour starts at the current key, not always at the first; -1, no current key, becomes 0.
    int i = std::max(timeline.CurrK_index, 0);
    while (i < timeline.KeyCount) {
        timeline.CurrK_index = i;
        auto k = KeyAt(i);
        if (!k) break;
        k->playing = true;
        const float d = StepDuration(*k);
        const float f = RestTime(*k);
        StartMoves(k, d, true);
        ApplyMods(i, d, f);
        // The caption spans the move and the rest: a 1.5 s step with a 6 s rest shows it for 7.5
        // s.
        ShowCaption(*k, d + f, true);
        // Lasts as long as the camera moves started above, so the labels are checked from the
        // key's final view.
        co_await platform::wait::Seconds{static_cast<double>(d)};
        if (auto* l = labels()) {
            l->Hide_GUITextLabels();
            l->Comprobar_visibilidad_del_labels();
        }
        co_await platform::wait::EndOfFrame{};
        showIndicator = true;
        co_await platform::wait::Seconds{static_cast<double>(f)};
        showIndicator = false;
        k->playing = false;
        ++i;
    }
    if (looptimes == -1) {
        // The next tour reads its start from here; left at the last key, it would play only that
        // one.
        timeline.CurrK_index = 0;
        RepeatCountDown = 5;
        while (RepeatCountDown > 0) {
            co_await platform::wait::EndOfFrame{};
            // Ends the routine if Playing was cleared during the count-down.
            if (!timeline.Playing) co_return;
            RepeatCountDown -= platform::FrameClock::deltaTime();
        }
        // Takes the camera back to the first key in 1 s before the new tour begins there.
        if (auto first = KeyAt(0)) StartMoves(first, 1, true);
        co_await platform::wait::Seconds{1};
        PLAY(-1);
    } else if (looptimes >= 1) {
        PLAY(looptimes - 1);
    } else {
        platform::Log::message("Stopping");
        timeline.Playing = false;
    }
}

void GUI_TIMELINE::GoKey(int index) {
    auto k = KeyAt(index);
    if (!k) return;
    // Has to come before StartMoves: it ends a running tour or earlier moves that would compete
    // for the camera, and placed later it would stop the new ones.
    stopAllRoutines();
    auto& timeline = Timeline();
    timeline.CurrK_index = index;
    timeline.CurrK = k;
    ApplyMods(index);
    StartMoves(k, 1, false);
    // Stays at least 5 s; 100 characters raise that to 7.5 s.
    ShowCaption(*k, std::max(5.0f, CaptionLength(*k) * 0.075f), false);
}

void GUI_TIMELINE::StopMovie() {
    platform::Log::message("StopMovie");
    auto& timeline = Timeline();
    if (auto k = KeyAt(timeline.CurrK_index)) {
        auto* f = flash();
        // Takes the message on display or, failing that, the next in the queue. The queue is
        // cleared only if that text is the current key's caption, so other messages survive the
        // stop.
        const auto shown =
            f ? (f->CurrentMsg && !f->CurrentMsg->NULL_ ? f->CurrentMsg : f->FH.FindNext()) : nullptr;
        if (shown && shown->msg == k->msg.TransMsg) f->FH.Clear();
    }
    // Cuts the tour off in mid-step, so its own clean-up no longer runs; the lines below reset the
    // key marks, the indicator and Playing in its place.
    stopAllRoutines();
    ResetPlayings();
    showIndicator = false;
    timeline.Playing = false;
    KES::Pack::STAGEs().main.ACT.AA.moviendo_timeline_playing = false;
}

void GUI_TIMELINE::ResetPlayings() {
    for (int i = 0; i < Timeline().KeyCount; ++i)
        if (auto k = KeyAt(i)) k->playing = false;
}

platform::Routine GUI_TIMELINE::RotateCamera(KeyPtr k, float duration) {
    auto* o = orbit();
    if (!o || !k) co_return;
    co_await startRoutine(o->RotateCamera(k->CameraRotXY, duration));
}

platform::Routine GUI_TIMELINE::ZoomCamera(KeyPtr k, float duration) {
    auto* o = orbit();
    // With no usable size in the key the routine ends at once and the camera keeps its size.
    if (!o || !k || !UsableZoom(k->Zoom)) co_return;
    co_await startRoutine(o->ZoomCamera(k->Zoom, duration));
}

platform::Routine GUI_TIMELINE::MoveCameraTarget(KeyPtr k, float duration) {
    auto* o = orbit();
    if (!o || !k) co_return;
    co_await startRoutine(o->MoveCameraTarget(k->TargetPos, duration));
}

platform::Routine GUI_TIMELINE::AlphaIndicator(KeyPtr, float duration) {
    showIndicator = true;
    float o = 0;
    for (;;) {
        o += platform::FrameClock::deltaTime();
        // A duration of 0 counts as finished, which avoids the division and gives full alpha in
        // the first frame.
        const float t = duration > 0 ? std::clamp(o / duration, 0.0f, 1.0f) : 1.0f;
        const float s = 3 * t * t - 2 * t * t * t;
        // The indicator stays invisible for the first half of the move and then fades in: t = 0.5
        // gives 0, t = 0.75 about 0.47 and t = 1 full alpha.
        const float a = std::max(0.0f, 2 * s - 1);
        IndicatorAlpha.a = a * a;
        co_await platform::wait::EndOfFrame{};
        // Tested after the wait, so the full alpha is set for a frame before the routine ends.
        if (t >= 1) break;
    }
}

platform::Routine GUI_TIMELINE::hide(std::shared_ptr<KES::ObjDat> OD, float duration, float freezeOfStep) {
    // Compared after the waits: if ApplyMods has run meanwhile, the newer key decides the
    // visibility and this routine leaves it alone.
    const float mark = LastAppliedMod;
    auto put = [&OD](bool visible) {
        if (!OD) return;
        OD->AdT.active = true;
        OD->AdT.Set_visibility(visible);
        OD->AdVM.Comprobar_Visibilidad();
    };
    put(false);
    // A -1 in either time hides the structure with no return; otherwise 2 and 3 bring it back
    // after 5 s.
    if (duration == -1 || freezeOfStep == -1) co_return;
    co_await platform::wait::Seconds{static_cast<double>(duration)};
    co_await platform::wait::Seconds{static_cast<double>(freezeOfStep)};
    if (LastAppliedMod == mark) put(true);
}

// Returns once the pointer has rested for 1.5 s, each movement starting the time again. If no time
// is left from before and differenceX is 0, it returns at once.
platform::Routine GUI_TIMELINE::WaitForMouseStay() {
    auto& mouse = KES::Pack::MOUSE();
    if (mouse.differenceX != 0) waittime = 1.5f;
    glm::vec2 last = mouse.current_Screen;
    while (waittime > 0) {
        if (mouse.current_Screen != last)
            waittime = 1.5f;
        else
            waittime -= platform::FrameClock::deltaTime();
        last = mouse.current_Screen;
        co_await platform::wait::EndOfFrame{};
    }
}
