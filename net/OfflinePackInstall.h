#pragma once
// Putting the packed cache files in place on the device.
#include <cstdint>
#include <span>

namespace KES {

class OfflinePackInstall {
  public:
    // Whether the packed files can be used: both empty, or a cache.inf with its record 0 and a
    // cache.dat with its cache id, the two ids equal. Never fails.
    static bool Usable(std::span<const std::uint8_t> cacheDat, std::span<const std::uint8_t> cacheInf);
    // Writes both files when either on the device is missing or differs from the packed one
    // (length, cache id or index content), cache.inf removed first so that a crash in between
    // leaves a cache that reads as empty. False (logged) when a write failed.
    static bool Install(std::span<const std::uint8_t> cacheDat, std::span<const std::uint8_t> cacheInf);
};

} // namespace KES
