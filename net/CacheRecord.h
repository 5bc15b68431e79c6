#pragma once
// One 336-byte record of cache.inf, and the cache id of a new pair of files.
#include "core/EncBytes.h"
#include "net/CacheTypes.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace KES::CACHE_lib {

// The record bytes: the 16-byte key, the text cut or zero-padded to 256 bytes, the start as a
// 64-bit and the length as a 32-bit little-endian integer, each zero-padded to 32 bytes.
// A key that is not 16 bytes is cut or zero-padded; the length must fit in 32 bits. Never fails.
ENC_lib::Bytes EncodeRecord(std::span<const std::uint8_t> key, std::string_view info, std::int64_t start,
                            std::int64_t length);
// The header of the record that starts `record` (at least 336 bytes, or an empty header).
// Never fails.
dat_header DecodeRecord(std::span<const std::uint8_t> record, std::int64_t position);
// The payload start and length of a record of at least 336 bytes, as DecodeRecord reads them.
// Never fails.
CacheRange DecodeRange(std::span<const std::uint8_t> record);
// MD5 of "KestrovaCacheID" followed by the ticks in decimal digits. Never fails.
ENC_lib::Bytes NewCacheId(std::int64_t ticks);
// Record 0 of a new cache.inf: the cache id, the widths text, zero start and length. Never fails.
ENC_lib::Bytes Record0(std::span<const std::uint8_t> cacheId);

} // namespace KES::CACHE_lib
