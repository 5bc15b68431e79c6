/*
 * Sends each line to the current sink, which is the console sink until another is set. The console
 * level filters only the console sink; an installed sink gets every level.
 */
#include "platform/base/Log.h"

#include <cstdio>

namespace platform {
namespace {

LogLevel consoleLevel = LogLevel::Message;

class ConsoleSink final : public LogSink {
  public:
    void write(LogLevel level, std::string_view text) override {
        // Relies on LogLevel being declared in rising order of severity.
        if (static_cast<int>(level) < static_cast<int>(consoleLevel)) return;
        // A string_view need not end in a zero byte, so the length is passed along.
        std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()), text.data());
    }
};

ConsoleSink consoleSink;
LogSink* currentSink = &consoleSink;

} // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Message:
        return "message";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view text) {
    currentSink->write(level, text);
}

LogSink* Log::setSink(LogSink* sink) {
    // The default sink is reported as nullptr, so handing the result back to setSink restores it.
    // The log does not own a sink: it must outlive its time as the current one.
    LogSink* previous = currentSink == &consoleSink ? nullptr : currentSink;
    currentSink = sink ? sink : &consoleSink;
    return previous;
}

void Log::setConsoleLevel(LogLevel level) {
    consoleLevel = level;
}

} // namespace platform
