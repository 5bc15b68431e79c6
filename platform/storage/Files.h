#pragma once
// File access under the persistent data folder. Paths are relative to the data folder or
// absolute; a path with a ".." component is refused. Offsets and lengths are 64-bit.
// Every failure logs one line and returns false / nullopt / an empty list.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

using Bytes = std::vector<std::uint8_t>;

class Files {
  public:
    // True when anything (file or folder) is there. False for nothing there (silently) and for a
    // refused path (logged); the same for isFile and isDirectory.
    static bool exists(std::string_view path);
    static bool isFile(std::string_view path);
    static bool isDirectory(std::string_view path);
    // Creates the folder and its missing parents; true when it exists afterwards.
    static bool createDirectories(std::string_view path);

    // The whole file; nullopt (logged) when it is missing or unreadable.
    static std::optional<Bytes> readAll(std::string_view path);
    static std::optional<std::string> readText(std::string_view path);
    // `count` bytes from `offset` (count 0 = to the end). A range past the end gives what exists
    // (possibly nothing). Nullopt (logged) for a missing file or a negative offset or count.
    static std::optional<Bytes> readRange(std::string_view path, std::int64_t offset, std::int64_t count);

    // Creates or replaces the file through a temporary file and a rename, so the file is either
    // the old one or the new one, never half written. Missing parent folders are created.
    static bool writeWhole(std::string_view path, std::span<const std::uint8_t> data, mode_t mode = 0644);
    static bool writeWhole(std::string_view path, std::string_view text, mode_t mode = 0644);
    // Writes at `offset`, creating the file when missing; a gap past the end reads as zeros.
    static bool writeAt(std::string_view path, std::int64_t offset, std::span<const std::uint8_t> data);
    // Appends, creating the file when missing.
    static bool append(std::string_view path, std::span<const std::uint8_t> data);

    // Removes a file or an empty folder; false (logged) when nothing was there or it failed.
    static bool remove(std::string_view path);
    // Removes a file or a folder with everything in it; true when nothing is left there.
    static bool removeAll(std::string_view path);

    // Size in bytes; nullopt (logged) when it is not a readable file.
    static std::optional<std::int64_t> length(std::string_view path);
    // Names of the entries of a folder, sorted; empty (logged) when it is not a folder.
    static std::vector<std::string> listDirectory(std::string_view path);
};

} // namespace platform
