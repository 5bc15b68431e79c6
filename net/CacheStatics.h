#pragma once
// The state CACHE_lib keeps for the run: the in-memory index and its flags.
#include "net/CacheIndexTable.h"
#include "net/CacheTypes.h"

#include <cstdint>
#include <string>

namespace KES::CACHE_lib {

// Every live record of the last index build by its key (record 0 under the cache id).
extern CacheIndexTable VolatilCache;
extern bool VolatilCache_IsReady;
extern std::string CacheIDHash;
extern bool dirintegritychecked;
extern std::string SyncCacheURL;
// Length of cache.dat at the last index build: no indexed record may reach past it.
extern std::int64_t VolatilCache_DatLength;
// Set while the replacement routine swaps the files: writes then wait for the next run.
extern bool replacing;

// Back to the state at the start of a run (index not ready and empty, folder not checked).
// Never fails.
void ResetStatics();

} // namespace KES::CACHE_lib
