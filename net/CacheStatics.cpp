/*
 * Holds the cache state shared across the run. ResetStatics gives each variable its initial value
 * again, so one added here needs a line there too.
 */
#include "net/CacheStatics.h"

namespace KES::CACHE_lib {

CacheIndexTable VolatilCache;
bool VolatilCache_IsReady = false;
std::string CacheIDHash;
bool dirintegritychecked = false;
std::string SyncCacheURL;
std::int64_t VolatilCache_DatLength = 0;
bool replacing = false;

void ResetStatics() {
    VolatilCache.clear();
    VolatilCache_IsReady = false;
    CacheIDHash.clear();
    dirintegritychecked = false;
    SyncCacheURL.clear();
    VolatilCache_DatLength = 0;
    replacing = false;
}

} // namespace KES::CACHE_lib
