#include "platform/input/ScriptPlayer.h"

#include "platform/base/Log.h"
#include "platform/input/Input.h"

namespace platform {

bool ScriptPlayer::playFrame() {
    if (finished()) return false;
    for (const ScriptEvent& e : script_.frames()[next_].events)
        apply(e);
    ++next_;
    return true;
}

void ScriptPlayer::apply(const ScriptEvent& e) {
    using Kind = ScriptEvent::Kind;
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
