#pragma once
// Builds the frames of an input script from its commands, one line at a time.
#include "platform/input/InputScript.h"
#include "platform/input/ScriptTokens.h"

#include <optional>
#include <string>

namespace platform {

class ScriptParser {
  public:
    // A script holds at most this many frames and events: a short line such as "wait 1000000"
    // could otherwise make a few bytes of script take gigabytes.
    static constexpr std::size_t kMaxFrames = 1'000'000;
    static constexpr std::size_t kMaxEvents = 200'000;

    explicit ScriptParser(std::string sourceName) : source_(std::move(sourceName)) {}

    // A command that cannot be read is logged (with the line number) and skipped.
    void parseLine(std::string_view line, int lineNumber);
    InputScript finish();

  private:
    bool command(const ScriptCommand& words);
    bool pointerCommand(const ScriptCommand& words);
    bool keyCommand(const ScriptCommand& words);
    bool frameCommand(const ScriptCommand& words);
    bool waitFor(const ScriptCommand& words);
    bool formCommand(const ScriptCommand& words);
    bool click(const ScriptCommand& words);
    bool drag(const ScriptCommand& words);
    bool touch(const ScriptCommand& words);
    bool buttonWord(const ScriptCommand& words, std::size_t index, int& button) const;

    void add(ScriptEvent event);
    // The open frame ends; the next event starts a new one.
    void closeFrame() { open_ = false; }
    // Opens a new frame at once (for the later steps of click, drag and key).
    void startFrame();
    void fail(const std::string& what);
    // Whether `frames` more frames and `events` more events fit; when not, the script is full:
    // one error, and nothing from here on is read.
    bool room(std::size_t frames, std::size_t events);

    std::string source_;
    InputScript script_;
    bool open_ = false;
    bool full_ = false;
    std::size_t events_ = 0;
    int line_ = 0;
};

} // namespace platform
