#pragma once
// Splits one script line into commands (at ';') and words (at blanks; double quotes keep a word
// whole, with \" \\ \n \t). A '#' outside quotes ends the line.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptWord {
    std::string text;
    bool quoted = false;
};

using ScriptCommand = std::vector<ScriptWord>;

// An unterminated quote sets `error` and ends the word at the end of the line.
std::vector<ScriptCommand> splitScriptLine(std::string_view line, std::string* error);

} // namespace platform
