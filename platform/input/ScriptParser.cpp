/*
 * Builds an InputScript from lines handed over in order. parseLine() splits a line into commands,
 * and command() offers each to four groups of handlers until one accepts it. Handlers write
 * through add(), startFrame() and closeFrame(), which share the open frame, so commands on
 * separate lines can land in the same frame. room() guards the frame and event limits; once it
 * refuses, full_ stays set and further input is ignored. finish() moves the script out, so the
 * parser is spent afterwards.
 */
#include "platform/input/ScriptParser.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace platform {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The whole word must be a finite number: "12px" stops early and is refused, "inf" parses but
// fails isfinite(), and from_chars takes no leading '+'. Quoted words are text even when they hold
// digits.
std::optional<float> number(const ScriptWord& word) {
    if (word.quoted) return std::nullopt;
    float value = 0.0f;
    const char* begin = word.text.data();
    const char* end = begin + word.text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool numbers(const ScriptCommand& words, std::size_t from, std::size_t count, std::vector<float>& out) {
    if (words.size() < from + count) return false;
    out.clear();
    for (std::size_t i = from; i < from + count; ++i) {
        auto v = number(words[i]);
        if (!v) return false;
        out.push_back(*v);
    }
    return true;
}

// Well below 2^24, up to which a float holds whole numbers exactly, so the casts of checked counts
// to integers lose nothing.
constexpr int kMaxWaitFrames = 1'000'000;
constexpr int kDefaultDragFrames = 8;

} // namespace

void ScriptParser::parseLine(std::string_view text, int lineNumber) {
    if (full_) return;
    line_ = lineNumber;
    const auto commands = splitScriptLine(text);
    if (!commands) {
        fail(commands.error);
        return;
    }
    // The limit can be hit in the middle of a line. Handlers then still return true, since room()
    // has logged the error, and full_ skips the commands left.
    for (const auto& words : commands.value)
        if (!full_ && !command(words)) fail("cannot read \"" + words.front().text + "\"");
}

InputScript ScriptParser::finish() {
    return std::move(script_);
}

// False means either another command's name or bad arguments. A handler must therefore decide
// before it adds anything, or a refused command would leave events behind.
bool ScriptParser::command(const ScriptCommand& words) {
    return pointerCommand(words) || keyCommand(words) || frameCommand(words) || formCommand(words);
}

bool ScriptParser::formCommand(const ScriptCommand& words) {
    const std::string name = lower(words[0].text);
    if (name == "set" && words.size() == 3) {
        add({.kind = ScriptEvent::Kind::Set, .text = words[1].text, .argument = words[2].text});
        return true;
    }
    if (name == "run" && words.size() == 2) {
        add({.kind = ScriptEvent::Kind::Run, .text = words[1].text});
        return true;
    }
    return false;
}

bool ScriptParser::pointerCommand(const ScriptCommand& words) {
    const std::string name = lower(words[0].text);
    std::vector<float> v;
    if (name == "move") {
        if (words.size() != 3 || !numbers(words, 1, 2, v)) return false;
        add({.kind = ScriptEvent::Kind::Move, .position = {v[0], v[1]}});
        return true;
    }
    if (name == "press" || name == "release") {
        int button = 0;
        if (words.size() > 2 || !buttonWord(words, 1, button)) return false;
        add({.kind = name == "press" ? ScriptEvent::Kind::Press : ScriptEvent::Kind::Release,
             .button = button});
        return true;
    }
    if (name == "wheel") {
        if (words.size() < 2 || words.size() > 3 || !numbers(words, 1, words.size() - 1, v)) return false;
        // The script gives DY first but the event stores x, y: "wheel 1 2" becomes (2, 1).
        add({.kind = ScriptEvent::Kind::Wheel, .position = {v.size() > 1 ? v[1] : 0.0f, v[0]}});
        return true;
    }
    if (name == "click") return click(words);
    if (name == "drag") return drag(words);
    if (name == "touch") return touch(words);
    return false;
}

bool ScriptParser::keyCommand(const ScriptCommand& words) {
    const std::string name = lower(words[0].text);
    if (name == "text") {
        if (words.size() != 2) return false;
        add({.kind = ScriptEvent::Kind::Text, .text = words[1].text});
        return true;
    }
    if (name == "axis") {
        std::optional<float> value = words.size() == 3 ? number(words[2]) : std::nullopt;
        if (!value) return false;
        add({.kind = ScriptEvent::Kind::Axis, .text = words[1].text, .value = *value});
        return true;
    }
    if (name != "keydown" && name != "keyup" && name != "key") return false;
    const auto key = words.size() == 2 ? keyFromName(words[1].text) : std::nullopt;
    if (!key) return false;
    if (name != "keyup") add({.kind = ScriptEvent::Kind::KeyDown, .key = *key});
    // "key" puts the press in the open frame and the release in a new one, then closes that, so
    // the press is held for a frame and later commands start afresh.
    if (name == "key") startFrame();
    if (name != "keydown") add({.kind = ScriptEvent::Kind::KeyUp, .key = *key});
    if (name == "key") closeFrame();
    return true;
}

bool ScriptParser::frameCommand(const ScriptCommand& words) {
    const std::string name = lower(words[0].text);
    if (name == "next" && words.size() == 1) {
        // With a frame open, "next" only closes it; otherwise it adds an empty one. So "move 5 5;
        // next; next" makes two frames, the second empty.
        if (!open_ && room(1, 0)) script_.frames_.push_back({});
        closeFrame();
        return true;
    }
    if (name == "waitfor") return waitFor(words);
    if (name != "wait" || words.size() != 2) return false;
    auto n = number(words[1]);
    if (!n || *n < 0 || *n > kMaxWaitFrames || std::floor(*n) != *n) return false;
    // Returns true although nothing is added, because room() has already reported the limit and
    // false would report the line twice.
    if (!room(static_cast<std::size_t>(*n), 0)) return true;
    // The open frame is closed first and not counted: "move 5 5; wait 3" makes four frames.
    closeFrame();
    script_.frames_.resize(script_.frames_.size() + static_cast<std::size_t>(*n));
    return true;
}

bool ScriptParser::waitFor(const ScriptCommand& words) {
    // The quotes tell the forms apart: waitfor "log" 5 waits for a caption, waitfor log "ready" 5
    // for a line of the log.
    const bool caption = words.size() == 3 && words[1].quoted;
    const bool log =
        words.size() == 4 && !words[1].quoted && lower(words[1].text) == "log" && words[2].quoted;
    if (!caption && !log) return false;
    auto n = number(words.back());
    if (!n || *n < 1 || *n > kMaxWaitFrames || std::floor(*n) != *n) return false;
    // Closing before and after gives the event a frame of its own, which playback needs because it
    // repeats that frame until the wait ends.
    closeFrame();
    add({.kind = ScriptEvent::Kind::WaitFor,
         .text = words[caption ? 1 : 2].text,
         .argument = caption ? "caption" : "log",
         .frameLimit = static_cast<int>(*n)});
    closeFrame();
    return true;
}

bool ScriptParser::click(const ScriptCommand& words) {
    int button = 0;
    std::vector<float> v;
    const bool byCaption = words.size() >= 2 && words[1].quoted;
    if (byCaption) {
        if (words.size() > 3 || !buttonWord(words, 2, button)) return false;
        add({.kind = ScriptEvent::Kind::MoveToCaption, .text = words[1].text});
    } else {
        if (words.size() < 3 || words.size() > 4 || !numbers(words, 1, 2, v) || !buttonWord(words, 3, button))
            return false;
        add({.kind = ScriptEvent::Kind::Move, .position = {v[0], v[1]}});
    }
    // The move and the press share the frame that is open, and the release gets the next.
    // afterCaption marks both, so that neither is played when the caption was not found.
    add({.kind = ScriptEvent::Kind::Press, .button = button, .afterCaption = byCaption});
    startFrame();
    add({.kind = ScriptEvent::Kind::Release, .button = button, .afterCaption = byCaption});
    closeFrame();
    return true;
}

bool ScriptParser::drag(const ScriptCommand& words) {
    std::vector<float> v;
    if (words.size() < 5 || words.size() > 7 || !numbers(words, 1, 4, v)) return false;
    int frames = kDefaultDragFrames;
    int button = 0;
    std::size_t next = 5;
    if (words.size() > next) {
        // The frame count is optional. In "drag 0 0 80 0 right" the sixth word is no number, so it
        // is read as the button and the default count stays.
        if (auto n = number(words[next])) {
            if (*n < 1 || *n > kMaxWaitFrames || std::floor(*n) != *n) return false;
            frames = static_cast<int>(*n);
            ++next;
        }
    }
    if (words.size() > next + 1 || !buttonWord(words, next, button)) return false;
    const auto steps = static_cast<std::size_t>(frames);
    // Asks for the whole drag at once, so that the limit cannot leave a press without its release.
    // Eight steps need at most 10 frames (start, moves, release) and 11 events (move, press, 8
    // moves, release).
    if (!room(steps + 2, steps + 3)) return true;
    const glm::vec2 from{v[0], v[1]}, to{v[2], v[3]};
    add({.kind = ScriptEvent::Kind::Move, .position = from});
    add({.kind = ScriptEvent::Kind::Press, .button = button});
    for (int i = 1; i <= frames; ++i) {
        startFrame();
        // Runs from 1/frames to exactly 1, so the last move lands on the end point: "drag 0 0 80
        // 0" moves to x = 10, 20 and so on up to 80.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        add({.kind = ScriptEvent::Kind::Move, .position = from + (to - from) * t});
    }
    startFrame();
    add({.kind = ScriptEvent::Kind::Release, .button = button});
    closeFrame();
    return true;
}

bool ScriptParser::touch(const ScriptCommand& words) {
    std::vector<float> v;
    const std::size_t count = words.size() - 1;
    // Coordinates come in pairs, so an odd count is refused. "touch" alone has none, which passes
    // and adds an event with an empty list, ending the touches.
    if (count % 2 != 0 || !numbers(words, 1, count, v)) return false;
    ScriptEvent e{.kind = ScriptEvent::Kind::Touches};
    for (std::size_t i = 0; i + 1 < v.size(); i += 2)
        e.touches.push_back({v[i], v[i + 1]});
    add(std::move(e));
    return true;
}

bool ScriptParser::buttonWord(const ScriptCommand& words, std::size_t index, int& button) const {
    // A missing word is accepted and leaves the caller's value, which starts at 0 for left.
    if (index >= words.size()) return true;
    const std::string name = lower(words[index].text);
    if (name == "left")
        button = 0;
    else if (name == "right")
        button = 1;
    else if (name == "middle")
        button = 2;
    else
        return false;
    return true;
}

void ScriptParser::add(ScriptEvent event) {
    event.line = line_;
    // If no frame can be opened, startFrame() has set full_ through room(), so the check below
    // returns before back() could be called on an empty list.
    if (!open_) startFrame();
    if (!room(0, 1)) return;
    script_.frames_.back().events.push_back(std::move(event));
    ++events_;
}

// Does not ask whether a frame is open: called during one, it simply makes the next frame current.
void ScriptParser::startFrame() {
    if (!room(1, 0)) return;
    script_.frames_.push_back({});
    open_ = true;
}

bool ScriptParser::room(std::size_t frames, std::size_t events) {
    if (full_) return false;
    // Reaching a limit exactly is allowed. Only the first refusal logs and counts an error; later
    // calls stop at full_ in silence.
    if (script_.frames_.size() + frames <= kMaxFrames && events_ + events <= kMaxEvents) return true;
    full_ = true;
    fail("the script would pass its limit of " + std::to_string(kMaxFrames) + " frames or " +
         std::to_string(kMaxEvents) + " events; this line and the rest are not read");
    return false;
}

// Counts the error in the script but does not mark it refused, so the commands that could be read
// are kept.
void ScriptParser::fail(const std::string& what) {
    ++script_.errors_;
    Log::error(source_ + " line " + std::to_string(line_) + ": " + what + " (skipped)");
}

} // namespace platform
