#pragma once
// Builds the frames of an input script from its commands, one line at a time.
#include "platform/input/InputScript.h"
#include "platform/input/ScriptTokens.h"

#include <optional>
#include <string>

namespace platform {

class ScriptParser {
  public:
    explicit ScriptParser(std::string sourceName) : source_(std::move(sourceName)) {}

    // A command that cannot be read is logged (with the line number) and skipped.
    void parseLine(std::string_view line, int lineNumber);
    InputScript finish();

  private:
    bool command(const ScriptCommand& words);
    bool pointerCommand(const ScriptCommand& words);
    bool keyCommand(const ScriptCommand& words);
    bool frameCommand(const ScriptCommand& words);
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

    std::string source_;
    InputScript script_;
    bool open_ = false;
    int line_ = 0;
};

} // namespace platform
