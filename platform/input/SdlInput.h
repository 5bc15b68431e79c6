#pragma once
// Feeds the input from SDL2 events: pointer (converted to pixels of the drawable, origin bottom
// left), buttons, wheel, keys by scancode, typed text and touches in the order they began.
union SDL_Event;

namespace platform {

class SdlInput {
  public:
    // Applies one event to Input; false (nothing changed) for events that are not input.
    static bool handleEvent(const SDL_Event& event);
    // Polls every pending event: input goes to Input, a quit request returns false; other
    // events (window resizes...) go to `other` when given.
    static bool pump(void (*other)(const SDL_Event&, void*) = nullptr, void* userData = nullptr);
    // Forgets the touches being tracked (for a fresh window).
    static void reset();
};

} // namespace platform
