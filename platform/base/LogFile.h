#pragma once
// The run's log sink: every line goes to a file, and the lines from a chosen level up go to
// stderr as the default sink writes them, so that the terminal stays quiet and the file has all.
#include "platform/base/Log.h"
#include "platform/base/Result.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LogFile final : public LogSink {
  public:
    // Empties or makes the file at `path`; fails with the reason when it cannot be opened.
    static Result<std::unique_ptr<LogFile>> open(const std::string& path, LogLevel consoleLevel);
    ~LogFile() override;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void write(LogLevel level, std::string_view text) override;
    // From now on the lines are also kept, for holds().
    void keepLines();
    // Whether a line kept so far holds `text`.
    bool holds(std::string_view text) const;

  private:
    LogFile(std::FILE* file, LogLevel consoleLevel) : file_(file), consoleLevel_(consoleLevel) {}
    std::FILE* file_;
    LogLevel consoleLevel_;
    bool keep_ = false;
    std::vector<std::string> lines_;
    // A line may come from another thread (a transfer's).
    mutable std::mutex mutex_;
};

} // namespace platform
