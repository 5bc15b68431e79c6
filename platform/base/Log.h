#pragma once
// The platform log: three levels, one sink at a time. The default sink writes to stderr;
// tests install a capturing sink (LogCapture) and assert line by line.
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Message, Warning, Error };

const char* logLevelName(LogLevel level);

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view text) = 0;
};

class Log {
  public:
    static void message(std::string_view text) { write(LogLevel::Message, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    // Replaces the sink; nullptr restores the default. Returns the previous sink.
    static LogSink* setSink(LogSink* sink);
    // Lowest level that the default sink prints (messages by default).
    static void setConsoleLevel(LogLevel level);
};

} // namespace platform
