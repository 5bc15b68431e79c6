#pragma once
// Splits one script line into commands (at ';') and words (at blanks; double quotes keep a word
// whole, with \" \\ \n \t). A '#' outside quotes ends the line.
#include "platform/base/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptWord {
    std::string text;
    bool quoted = false;
};

using ScriptCommand = std::vector<ScriptWord>;

// Fails on an unterminated quote.
Result<std::vector<ScriptCommand>> splitScriptLine(std::string_view line);

} // namespace platform
