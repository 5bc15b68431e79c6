/*
 * Plays a parsed script by handing the events of one script frame to Input on each playFrame()
 * call. A frame holding a lone wait is the exception: playFrame() polls waitOver() and stays on
 * that frame until the text turns up or the limit runs out. Clicks by caption span several events,
 * so a failed lookup is remembered in captionMissing_ and the events that depend on it are
 * dropped.
 */
#include "platform/input/ScriptPlayer.h"

#include "platform/base/Log.h"
#include "platform/input/Input.h"

namespace platform {

ScriptPlayer::ScriptPlayer(InputScript script) : script_(std::move(script)) {
    for (const auto& frame : script_.frames()) {
        // A wait takes its own frame plus its limit: with a limit of 60, sixty calls may find
        // nothing and the 61st passes or fails, so it counts 61.
        ++frameCount_;
        for (const auto& e : frame.events)
            if (e.kind == ScriptEvent::Kind::WaitFor) frameCount_ += static_cast<std::size_t>(e.frameLimit);
    }
}

bool ScriptPlayer::playFrame() {
    if (finished()) return false;
    const auto& events = script_.frames()[next_].events;
    // Only a wait alone in its frame holds the script up. The result stays true while waiting, and
    // turns false on the call that gives up.
    if (events.size() == 1 && events.front().kind == ScriptEvent::Kind::WaitFor && !waitOver(events.front()))
        return !failed_;
    for (const ScriptEvent& e : events)
        apply(e);
    ++next_;
    return true;
}

bool ScriptPlayer::waitOver(const ScriptEvent& wait) {
    const bool caption = wait.argument == "caption";
    const bool canLook = caption ? bool(locator_) : bool(logSearch_);
    if (canLook && (caption ? locator_(wait.text).has_value() : logSearch_(wait.text))) {
        // Reset so that the next wait counts from zero.
        waited_ = 0;
        return true;
    }
    if (canLook && waited_++ < wait.frameLimit) return false;
    const std::string what = caption ? "a control captioned \"" + wait.text + "\" on screen"
                                     : "a log line holding \"" + wait.text + "\"";
    const std::string why = canLook ? "not there within " + std::to_string(wait.frameLimit) + " frames"
                                    : (caption ? "no caption lookup" : "no log to search");
    Log::error("Input script line " + std::to_string(wait.line) + ": waitfor " + what + ": " + why +
               "; the script stops and the run fails");
    failed_ = true;
    // Moving past the last frame makes finished() true, so later calls play nothing.
    next_ = script_.frames().size();
    return false;
}

void ScriptPlayer::apply(const ScriptEvent& e) {
    using Kind = ScriptEvent::Kind;
    // The flag holds until the next MoveToCaption, so it also covers dependent events in later
    // frames.
    if (e.afterCaption && captionMissing_) return;
    switch (e.kind) {
    case Kind::Move:
        Input::setMousePosition(e.position);
        break;
    case Kind::MoveToCaption:
        moveToCaption(e);
        break;
    case Kind::Press:
        Input::pressMouseButton(e.button);
        break;
    case Kind::Release:
        Input::releaseMouseButton(e.button);
        break;
    case Kind::Wheel:
        Input::addMouseWheel(e.position);
        break;
    case Kind::Touches: {
        std::vector<Touch> touches;
        // The finger id is the place in the list, so a touch keeps its id between frames only
        // while its place stays the same.
        for (std::size_t i = 0; i < e.touches.size(); ++i)
            touches.push_back({static_cast<int>(i), e.touches[i]});
        Input::setTouches(std::move(touches));
        break;
    }
    case Kind::KeyDown:
        Input::pressKey(e.key);
        break;
    case Kind::KeyUp:
        Input::releaseKey(e.key);
        break;
    case Kind::Text:
        Input::addText(e.text);
        break;
    case Kind::Axis:
        Input::setAxisValue(e.text, e.value);
        break;
    case Kind::WaitFor:
        break; // played by playFrame
    case Kind::Set:
    case Kind::Run:
        if (form_)
            form_(e);
        else
            Log::warning("Input script line " + std::to_string(e.line) + ": no developer form for " + e.text +
                         " (skipped)");
        break;
    }
}

void ScriptPlayer::moveToCaption(const ScriptEvent& e) {
    std::optional<glm::vec2> at = locator_ ? locator_(e.text) : std::nullopt;
    captionMissing_ = !at;
    if (at) {
        Input::setMousePosition(*at);
        return;
    }
    Log::warning("Input script line " + std::to_string(e.line) + ": no control captioned \"" + e.text +
                 "\" to click (skipped)");
}

} // namespace platform
