#pragma once
// Reading an offline pack without side effects other than its log lines.
#include "platform/base/Result.h"

#include <cstddef>
#include <map>
#include <span>
#include <string>

namespace KES {

class OfflinePackReader {
  public:
    // The page list may not unpack to more than this.
    static constexpr std::size_t MaxPageListBytes = std::size_t{256} << 20;

    struct Unpacked {
        std::map<std::string, std::string> pairs; // URL -> Base64 document
        std::span<const std::uint8_t> cacheDat, cacheInf;
    };

    // The pages and the two cache files of a pack (views into `pack`). Fails for a malformed
    // layout, a malformed or oversized LZF block, or cache files that do not belong together.
    static platform::Result<Unpacked> Read(std::span<const std::uint8_t> pack);
};

} // namespace KES
