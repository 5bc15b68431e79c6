#pragma once
// Deleting cached items: tombstones, and deletion of items the servers updated since.
#include "net/ResourceInf.h"

#include <cstdint>

namespace KES::CACHE_lib {

// Drops the item id from the index and tombstones every live record of it in cache.inf.
// Nothing on a platform without a disk cache or for an empty id. False (logged) when a
// tombstone could not be written; the records already tombstoned stay so.
bool DeleteResource(const ENLACER_lib::ResourceInf& RI);
// Deletes the item's cached resource when its indexed record was written before `UpdateDate`
// (ticks). Nothing when the item is not indexed or no disk cache exists. Never fails.
void CheckUpdateState(const ENLACER_lib::ResourceInf& RI, std::int64_t UpdateDate);

} // namespace KES::CACHE_lib
