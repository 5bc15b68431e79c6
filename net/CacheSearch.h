#pragma once
// Finding an item's record in cache.inf on disk (for writes and deletions).
#include "net/CacheTypes.h"
#include "net/ResourceInf.h"

#include <cstdint>
#include <span>
#include <vector>

namespace KES::CACHE_lib {

// Offset of the first record start whose 16 bytes equal `needle`, or -1. Never fails.
std::int64_t SearchBytes(std::span<const std::uint8_t> haystack, std::span<const std::uint8_t> needle);
// The first whole record of the item id after record 0, read from cache.inf on disk; a default
// state (found false) when there is none or the file cannot be read. Never fails.
State ExtractFileState(const ENLACER_lib::ResourceInf& RI);
// The offsets of every whole record of the item id after record 0, in file order, from one read
// of cache.inf; empty when there is none or the file cannot be read. Never fails.
std::vector<std::int64_t> FileRecordOffsets(const ENLACER_lib::ResourceInf& RI);

} // namespace KES::CACHE_lib
