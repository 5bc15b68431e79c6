#pragma once
// Wires input and the GUI pass into the frame loop: at the input step the frame's input is fed
// (from SDL events, or from an input script while it lasts); around the scene's GUI pass the
// GUI pass begins at the screen's size and ends; then it is drawn over the frame (when a GL
// context is current). It sets onInput, onGuiBegin and onGuiEnd; onDraw and onPresent stay
// the caller's.
#include "platform/input/ScriptPlayer.h"

namespace platform {

class FrameLoop;
class GuiContext;

class GuiLoop {
  public:
    struct Sources {
        ScriptPlayer* script = nullptr; // played first, one frame per frame
        bool sdlEvents = false;         // then (or also) SDL's events; a quit event requests quit,
                                        // a resized window has its GL drawable size read again
    };

    // `gui` and the script must outlive the loop's use of the hooks.
    static void attach(FrameLoop& loop, GuiContext& gui, Sources sources);
    // For ScriptPlayer: the pointer position of the clickable control captioned so, from the
    // last GUI pass of `gui`.
    static ScriptPlayer::CaptionLocator captionLocator(GuiContext& gui);
};

} // namespace platform
