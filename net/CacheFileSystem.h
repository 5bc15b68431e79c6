#pragma once
// File access of the cache. Paths begin with the separator, which is dropped before they are
// joined to the persistent data folder. Tests install a version that fails on demand, which is
// how a full disk and failed tries are shown.
#include "core/EncBytes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace KES::CACHE_lib {

class CacheFileSystem {
  public:
    virtual ~CacheFileSystem() = default;
    // False for nothing there. Never fails otherwise.
    virtual bool fileExists(std::string_view path);
    virtual bool directoryExists(std::string_view path);
    // True when the folder exists afterwards.
    virtual bool createDirectory(std::string_view path);
    // `count` bytes from `offset`, 0 meaning to the end; a range past the end gives what exists.
    // Nullopt (logged) for a missing or unreadable file.
    virtual std::optional<ENC_lib::Bytes> read(std::string_view path, std::int64_t offset,
                                               std::int64_t count);
    // False (logged) when the bytes are not all in place.
    virtual bool writeWhole(std::string_view path, std::span<const std::uint8_t> data);
    virtual bool writeAt(std::string_view path, std::int64_t offset, std::span<const std::uint8_t> data);
    virtual bool append(std::string_view path, std::span<const std::uint8_t> data);
    // False (logged) when nothing was there or it failed.
    virtual bool remove(std::string_view path);
    // Nullopt (logged) when it is not a readable file.
    virtual std::optional<std::int64_t> length(std::string_view path);
};

// The file access in use: the platform's files unless replaced. Never fails.
CacheFileSystem& Disk();
// Replaces the file access; nullptr returns to the platform's files. Never fails.
void SetFileSystem(std::shared_ptr<CacheFileSystem> fileSystem);

} // namespace KES::CACHE_lib
