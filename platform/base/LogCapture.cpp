/*
 * Puts itself in place of the current log sink while it lives, keeps its own copy of each line it
 * receives without passing it on, and answers searches over those lines.
 */
#include "platform/base/LogCapture.h"

namespace platform {

LogCapture::LogCapture() {
    previous_ = Log::setSink(this);
}

LogCapture::~LogCapture() {
    // Captures that overlap must end in reverse order of their start; otherwise the last to end
    // puts back a sink that is already gone.
    Log::setSink(previous_);
}

void LogCapture::write(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
}

int LogCapture::count(LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace platform
