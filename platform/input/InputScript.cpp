/*
 * Turns script text into an InputScript, either given directly or read from a file first. load()
 * gathers the whole file in memory and hands it to parse(), which cuts it into lines, checks that
 * each is text and feeds it to one ScriptParser. The parser carries the open frame from line to
 * line, so lines must reach it in order, and finish() comes last.
 */
#include "platform/input/InputScript.h"

#include "platform/base/Log.h"
#include "platform/input/ScriptParser.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

// Length of the UTF-8 sequence that starts with `lead`, 0 when it cannot start one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would pass U+10FFFF, so
    // neither starts a sequence.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Text: valid UTF-8 without control characters other than tab.
bool isTextLine(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
        const std::size_t n = sequenceLength(c);
        // A sequence cut off by the end of the line fails here, before the loop below could read
        // past it.
        if (n == 0 || i + n > line.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

} // namespace

InputScript InputScript::parse(std::string_view text, std::string_view sourceName) {
    ScriptParser parser{std::string(sourceName)};
    int number = 0;
    std::size_t start = 0;
    // With "<=" an empty text still gives one empty line, and a last line without a newline is
    // read like the others.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        if (!isTextLine(line)) {
            Log::error(std::string(sourceName) + " line " + std::to_string(number) +
                       " is not text: the script is refused");
            // A fresh script is returned, so commands parsed from earlier lines are dropped too.
            InputScript refused;
            refused.errors_ = 1;
            refused.refused_ = true;
            return refused;
        }
        parser.parseLine(line, number);
        start = end + 1;
    }
    return parser.finish();
}

InputScript InputScript::load(const std::string& path) {
    InputScript refused;
    refused.errors_ = 1;
    refused.refused_ = true;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A missing path passes this test, so that fopen supplies the reason. Checking before opening
    // matters for a named pipe, where opening could block.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Log::error("Input script " + path + ": not a regular file");
        return refused;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        Log::error("Input script " + path + ": " + std::strerror(errno));
        return refused;
    }
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose(), which may overwrite errno.
    const int readError = errno;
    std::fclose(file);
    if (failed) {
        Log::error("Input script " + path + ": " + std::strerror(readError));
        return refused;
    }
    return parse(text, path);
}

} // namespace platform
