#pragma once
// The byte layout of the offline pack: a 128-byte header, then three sections (the LZF page
// list, cache.dat, cache.inf), each behind a 32-bit length in a 32-byte field.
#include "core/EncBytes.h"
#include "platform/base/Result.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace KES {

class OfflinePackLayout {
  public:
    static constexpr std::string_view HeaderText = "KEDATAOFFPACK";
    static constexpr std::size_t HeaderBytes = 128;
    static constexpr std::size_t LengthFieldBytes = 32;
    // Header and three length fields: the size of a pack whose sections are all empty.
    static constexpr std::size_t EmptyPackBytes = HeaderBytes + 3 * LengthFieldBytes;

    struct Sections {
        std::span<const std::uint8_t> header, pageBlock, cacheDat, cacheInf;
    };

    // The sections of a pack. Fails when the header text is not there, a length is negative,
    // or the lengths do not add up to the size of the pack exactly.
    static platform::Result<Sections> Parse(std::span<const std::uint8_t> pack);
    // Header, block, cache.dat and cache.inf with their length fields; each section must hold
    // fewer than 2^31 bytes. Never fails.
    static ENC_lib::Bytes Assemble(std::span<const std::uint8_t> pageBlock,
                                   std::span<const std::uint8_t> cacheDat,
                                   std::span<const std::uint8_t> cacheInf);
    // The signed 32-bit little-endian integer at the start of a length field. Never fails
    // (a field past the end reads as -1).
    static std::int64_t ReadLength(std::span<const std::uint8_t> pack, std::size_t at);
};

} // namespace KES
