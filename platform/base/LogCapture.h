#pragma once
// Captures every log line while it lives; restores the previous sink when it ends.
#include "platform/base/Log.h"

#include <string>
#include <vector>

namespace platform {

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogCapture final : public LogSink {
  public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void write(LogLevel level, std::string_view text) override;

    const std::vector<LogLine>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // Number of lines of that level whose text contains `fragment`.
    int count(LogLevel level, std::string_view fragment) const;
    bool contains(std::string_view fragment) const;

  private:
    std::vector<LogLine> lines_;
    LogSink* previous_ = nullptr;
};

} // namespace platform
