/*
 * Translates SDL events into calls on Input. Pointer events are scaled from window points to
 * drawable pixels and flipped so that y grows upward. Finger events update a list of tracked
 * touches shared by the whole process, and the full list is published after each one. pump()
 * drains the SDL queue through handleEvent() and passes on what that does not take.
 */
#include "platform/input/SdlInput.h"

#include "platform/input/Input.h"
#include "platform/input/SdlKeys.h"
#include "platform/system/SystemInfo.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

struct TrackedTouch {
    SDL_FingerID finger = 0;
    Touch touch;
};

std::vector<TrackedTouch>& tracked() {
    static std::vector<TrackedTouch> touches;
    return touches;
}

struct Drawable {
    int width = 0, height = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
};

// The drawable's size and its ratio to window points (they differ on high-density screens);
// without a window, the screen the system information holds.
Drawable drawableOf(uint32_t windowId) {
    Drawable d;
    // The window lookup needs the video subsystem, so it is checked first. An id that matches no
    // window falls back to the window of the current GL context.
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window && SDL_WasInit(SDL_INIT_VIDEO)) window = SDL_GL_GetCurrentWindow();
    if (!window) {
        d.width = SystemInfo::screenWidth();
        d.height = SystemInfo::screenHeight();
        return d;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &d.width, &d.height);
    // When no drawable size is reported, the window size stands in, which makes the scale 1.
    if (d.width <= 0 || d.height <= 0) SDL_GetWindowSize(window, &d.width, &d.height);
    if (w > 0 && h > 0) {
        d.scaleX = static_cast<float>(d.width) / static_cast<float>(w);
        d.scaleY = static_cast<float>(d.height) / static_cast<float>(h);
    }
    return d;
}

// With an 800x600 window and a 1600x1200 drawable the scale is 2, so the point (100, 50) becomes
// (200, 1200 - 100) = (200, 1100).
glm::vec2 pointerFromWindow(uint32_t windowId, int x, int y) {
    const Drawable d = drawableOf(windowId);
    return {static_cast<float>(x) * d.scaleX,
            static_cast<float>(d.height) - static_cast<float>(y) * d.scaleY};
}

int sdlButtonIndex(uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return static_cast<int>(MouseButton::Left);
    case SDL_BUTTON_RIGHT:
        return static_cast<int>(MouseButton::Right);
    case SDL_BUTTON_MIDDLE:
        return static_cast<int>(MouseButton::Middle);
    default:
        // Other buttons, such as the side ones, have no index here; the press or release still
        // goes to Input with -1.
        return -1;
    }
}

void publishTouches() {
    std::vector<Touch> touches;
    for (const auto& t : tracked())
        touches.push_back(t.touch);
    Input::setTouches(std::move(touches));
}

void handleFinger(const SDL_TouchFingerEvent& e) {
    // SDL gives finger positions as fractions from 0 to 1, so only the drawable's size is needed.
    // No SDL window has id 0, which selects the fallback in drawableOf().
    const Drawable d = drawableOf(0);
    const glm::vec2 position{e.x * static_cast<float>(d.width), (1.0f - e.y) * static_cast<float>(d.height)};
    auto& list = tracked();
    auto it =
        std::find_if(list.begin(), list.end(), [&](const TrackedTouch& t) { return t.finger == e.fingerId; });
    if (e.type == SDL_FINGERUP) {
        if (it != list.end()) list.erase(it);
    } else if (it != list.end()) {
        // Updated in place, so the touch keeps its id and its position in the list.
        it->touch.position = position;
    } else {
        // Takes the lowest id not in use: with 0 and 1 down, lifting 0 lets the next finger have 0
        // again, though it goes to the end of the list.
        int id = 0;
        while (std::any_of(list.begin(), list.end(),
                           [&](const TrackedTouch& t) { return t.touch.fingerId == id; }))
            ++id;
        list.push_back({e.fingerId, {id, position}});
    }
    publishTouches();
}

void handleWheel(const SDL_MouseWheelEvent& e) {
    // A flipped wheel reports its values with the opposite sign; this undoes it, so both settings
    // scroll alike.
    const float sign = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    Input::addMouseWheel({sign * static_cast<float>(e.x), sign * static_cast<float>(e.y)});
}

} // namespace

bool SdlInput::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        Input::setMousePosition(pointerFromWindow(e.motion.windowID, e.motion.x, e.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // The pointer moves first, so the button change happens at the event's own position even
        // without a motion event before it.
        Input::setMousePosition(pointerFromWindow(e.button.windowID, e.button.x, e.button.y));
        const int button = sdlButtonIndex(e.button.button);
        if (e.type == SDL_MOUSEBUTTONDOWN)
            Input::pressMouseButton(button);
        else
            Input::releaseMouseButton(button);
        return true;
    }
    case SDL_MOUSEWHEEL:
        handleWheel(e.wheel);
        return true;
    case SDL_KEYDOWN:
        // SDL resends a held key as further key-down events; the flag lets Input tell these from
        // the first press.
        Input::pressKey(keyFromScancode(e.key.keysym.scancode), e.key.repeat != 0);
        return true;
    case SDL_KEYUP:
        Input::releaseKey(keyFromScancode(e.key.keysym.scancode));
        return true;
    case SDL_TEXTINPUT:
        Input::addText(e.text.text);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(e.tfinger);
        return true;
    default:
        return false;
    }
}

bool SdlInput::pump(void (*other)(const SDL_Event&, void*), void* userData) {
    bool keepRunning = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A quit does not end the loop: the events queued behind it are still handled, and `other`
        // never sees the quit itself.
        if (e.type == SDL_QUIT)
            keepRunning = false;
        else if (!handleEvent(e) && other)
            other(e, userData);
    }
    return keepRunning;
}

void SdlInput::reset() {
    tracked().clear();
}

} // namespace platform
