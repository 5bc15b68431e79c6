/*
 * Writes log lines to a file and, from a chosen level up, to stderr as well. Objects come from
 * open(), which hands one out only after the file has opened, so the other methods use file_
 * unchecked. One mutex covers writing, keeping and searching, so lines from several threads do not
 * mix.
 */
#include "platform/base/LogFile.h"

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

void printLine(std::FILE* to, LogLevel level, std::string_view text) {
    // A string_view need not end in a null byte, so its length is passed as the precision.
    std::fprintf(to, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()), text.data());
}

} // namespace

Result<std::unique_ptr<LogFile>> LogFile::open(const std::string& path, LogLevel consoleLevel) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return Result<std::unique_ptr<LogFile>>::failure(path + ": " + std::strerror(errno));
    return Result<std::unique_ptr<LogFile>>::success(
        std::unique_ptr<LogFile>(new LogFile(file, consoleLevel)));
}

LogFile::~LogFile() {
    std::fclose(file_);
}

void LogFile::write(LogLevel level, std::string_view text) {
    const std::lock_guard lock(mutex_);
    printLine(file_, level, text);
    // Flushed per line: the file is read after a run that ended badly.
    std::fflush(file_);
    // Compares the enum's numeric values, so their order decides what reaches the console.
    if (static_cast<int>(level) >= static_cast<int>(consoleLevel_)) printLine(stderr, level, text);
    if (keep_) lines_.emplace_back(text);
}

void LogFile::keepLines() {
    const std::lock_guard lock(mutex_);
    keep_ = true;
}

bool LogFile::holds(std::string_view text) const {
    const std::lock_guard lock(mutex_);
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

} // namespace platform
