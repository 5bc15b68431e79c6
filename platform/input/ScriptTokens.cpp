/*
 * Cuts a script line into commands and words in a single pass from left to right. LineSplitter
 * looks at the character under its index and lets readPlain() or readQuoted() consume a word into
 * the current command, which endCommand() then moves to the result.
 */
#include "platform/input/ScriptTokens.h"

#include <cctype>

namespace platform {
namespace {

char unescape(char c) {
    switch (c) {
    case 'n':
        return '\n';
    case 't':
        return '\t';
    default:
        return c;
    }
}

class LineSplitter {
  public:
    explicit LineSplitter(std::string_view line) : line_(line) {}

    std::vector<ScriptCommand> run(std::string* error) {
        while (i_ < line_.size()) {
            const char c = line_[i_];
            if (c == '#') break;
            if (c == ';') {
                endCommand();
                ++i_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++i_;
            } else if (c == '"') {
                readQuoted(error);
            } else {
                readPlain();
            }
        }
        endCommand();
        return std::move(commands_);
    }

  private:
    void endCommand() {
        // Empty commands are dropped, so "a;;b" gives two commands and a blank line gives none.
        if (!current_.empty()) commands_.push_back(std::move(current_));
        current_.clear();
    }

    void readPlain() {
        std::string word;
        while (i_ < line_.size()) {
            const char c = line_[i_];
            // A quote ends a plain word too: ab"cd" gives the two words ab and cd.
            if (std::isspace(static_cast<unsigned char>(c)) || c == ';' || c == '#' || c == '"') break;
            word += c;
            ++i_;
        }
        current_.push_back({std::move(word), false});
    }

    void readQuoted(std::string* error) {
        ++i_;
        std::string word;
        bool closed = false;
        while (i_ < line_.size()) {
            const char c = line_[i_++];
            if (c == '"') {
                closed = true;
                break;
            }
            // The escaped character is consumed together with its backslash, so \" does not close
            // the word. A backslash that ends the line is kept as it is.
            if (c == '\\' && i_ < line_.size())
                word += unescape(line_[i_++]);
            else
                word += c;
        }
        if (!closed && error) *error = "unterminated quote";
        // Added even when empty, so "" counts as a word.
        current_.push_back({std::move(word), true});
    }

    std::string_view line_;
    std::size_t i_ = 0;
    ScriptCommand current_;
    std::vector<ScriptCommand> commands_;
};

} // namespace

Result<std::vector<ScriptCommand>> splitScriptLine(std::string_view line) {
    std::string error;
    auto commands = LineSplitter(line).run(&error);
    if (!error.empty()) return Result<std::vector<ScriptCommand>>::failure(std::move(error));
    return Result<std::vector<ScriptCommand>>::success(std::move(commands));
}

} // namespace platform
