#pragma once
// Scripted input: a small text format read into frames of input events. One command per line
// (or several on a line, separated by ';'); '#' starts a comment; text in double quotes may use
// \" \\ \n \t. Positions are pointer pixels, origin bottom left.
//
//   move X Y                      pointer to (X, Y)
//   press [left|right|middle]     release [left|right|middle]
//   click X Y [button]            press at (X, Y) in this frame, release in the next
//   click "Caption" [button]      the same on the centre of the control captioned so
//   drag X0 Y0 X1 Y1 [N] [button] press at the start, N frames of moves (8), release
//   wheel DY [DX]                 wheel notches, DY > 0 away from the user
//   touch X Y [X Y ...]           the touches from now on, in order ("touch" alone: none)
//   keydown NAME   keyup NAME     key NAME (down in this frame, up in the next)
//   text "typed"                  typed text
//   axis "Name" VALUE             a named axis reads VALUE in this frame
//   next                          ends the frame (alone: one frame with nothing)
//   wait N                        ends the frame, then N frames with nothing
//   waitfor "Caption" N           ends the frame, then frames with nothing until a control
//                                 captioned so is on screen, at most N of them
//   waitfor log "text" N          the same until a line of the run's log holds the text
//   set C.field VALUE             a developer sets a component's field (the developer form)
//   run C.entry                   a developer runs a component's entry
// Click, drag and key take their frames whole: what follows starts a new frame.
#include "platform/input/Key.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptEvent {
    enum class Kind {
        Move,
        MoveToCaption,
        Press,
        Release,
        Wheel,
        Touches,
        KeyDown,
        KeyUp,
        Text,
        Axis,
        Set,
        Run,
        WaitFor
    };
    Kind kind = Kind::Move;
    glm::vec2 position{0.0f};         // Move; Wheel (x, y notches)
    std::vector<glm::vec2> touches{}; // Touches
    int button = 0;                   // Press, Release
    Key key = Key::None;              // KeyDown, KeyUp
    std::string text{};               // MoveToCaption (caption), Text, Axis (name), Set and Run (C.name),
                                      // WaitFor (the caption or the log text)
    std::string argument{};           // Set (the value as written); WaitFor: "caption" or "log"
    float value = 0.0f;               // Axis
    bool afterCaption = false;        // Press/Release of a click by caption: skipped when it was not found
    int line = 0;                     // of the script, for messages
    int frameLimit = 0;               // WaitFor: the most frames it waits
};

// A frame of a "waitfor" holds that one event and is played again until the wait ends.
struct ScriptFrame {
    std::vector<ScriptEvent> events;
};

class InputScript {
  public:
    // A command that cannot be read is skipped with one log error naming its line. A line that
    // is not text (control bytes, invalid UTF-8) refuses the whole script: one log error naming
    // the line, never its bytes, and an empty, refused script.
    static InputScript parse(std::string_view text, std::string_view sourceName = "input script");
    // Reads a file; a missing, unreadable or non-regular file gives an empty, refused script and
    // one log error saying why.
    static InputScript load(const std::string& path);

    const std::vector<ScriptFrame>& frames() const { return frames_; }
    int errorCount() const { return errors_; }
    // The script could not be used at all (see parse and load).
    bool refused() const { return refused_; }

  private:
    friend class ScriptParser;
    std::vector<ScriptFrame> frames_;
    int errors_ = 0;
    bool refused_ = false;
};

} // namespace platform
