#pragma once
// The in-memory index of cache.inf: built at start, consulted for every hit test.
#include "net/CacheTypes.h"
#include "net/ResourceInf.h"

#include <cstddef>
#include <optional>
#include <string>

namespace KES::CACHE_lib {

// Rebuilds the index from cache.inf and sets it ready. A missing, damaged or unpaired cache
// gives an empty (ready) index; a record whose key is already indexed is logged and skipped.
// Never fails.
void VolatilCache_Prepare();
// The indexed state of the item id, found set; a default state (found false) when it is not
// indexed or the index is not ready. Never fails.
State ExtractVolatileState(const ENLACER_lib::ResourceInf& RI);
// The payload range of a hit: same application version, same data hash unless the request's is
// empty, and a range inside cache.dat as it was at the index build. None otherwise. Never fails.
std::optional<CacheRange> IsOnCache(const ENLACER_lib::ResourceInf& RI);
// Base64 of the cache id at the last index build ("" before). Never fails.
std::string Get_CacheIDHash();
// Number of index entries, record 0 included. Never fails.
std::size_t Get_VolatilCacheCount();
// Base64 of MD5 of the item id: its key text in the index. Never fails.
std::string IndexKey(const std::string& itemId);

} // namespace KES::CACHE_lib
