/*
 * Starts the two cache files afresh when CheckPair does not find them matching. One new cache id
 * goes into both, inside record 0 of the index file and as the whole content of the data file, and
 * that shared id is what makes them a pair.
 */
#include "net/CacheCreation.h"

#include "net/CacheFileSystem.h"
#include "net/CachePairing.h"
#include "net/CacheRecord.h"
#include "net/CacheStatics.h"
#include "platform/base/LocalClock.h"
#include "platform/base/Log.h"

namespace KES::CACHE_lib {
namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

bool WriteIndexFile(const std::string& path, const ENC_lib::Bytes& cacheId) {
    platform::Log::warning("Creando Archivo Cache 1");
    const ENC_lib::Bytes record0 = Record0(cacheId);
    platform::Log::warning("Creando Archivo Cache 2  " + path);
    const bool written = Disk().writeWhole(path, record0);
    platform::Log::warning("Resultado:  " + path + "   " + TrueFalse(Disk().fileExists(path)));
    return written;
}

bool WriteDataFile(const std::string& path, const ENC_lib::Bytes& cacheId) {
    platform::Log::warning("Creando Archivo Dat");
    const bool written = Disk().writeWhole(path, cacheId);
    platform::Log::warning("Resultado:  " + path + "   " + TrueFalse(Disk().fileExists(path)));
    return written;
}

} // namespace

bool CrearArchivosCahe(const std::string& V4_Cache_path_inf, const std::string& V4_Cache_path_dat) {
    const PairCheck pair = CheckPair(V4_Cache_path_inf, V4_Cache_path_dat);
    if (pair.status == PairStatus::Paired) return true;
    if (pair.status == PairStatus::Broken) platform::Log::warning("Cache files start afresh: " + pair.reason);
    const ENC_lib::Bytes cacheId = NewCacheId(platform::LocalClock::nowTicks());
    // Emptied before either file is touched, so even a write that fails below leaves no entry with
    // an offset into the old data.
    VolatilCache.clear();
    // The index file first: without its data file it reads as an empty cache.
    if (!WriteIndexFile(V4_Cache_path_inf, cacheId)) return false;
    // A failed removal ends the call with the new index file beside the old data file; their ids
    // differ, so the next call starts both afresh again.
    if (Disk().fileExists(V4_Cache_path_dat) && !Disk().remove(V4_Cache_path_dat)) return false;
    return WriteDataFile(V4_Cache_path_dat, cacheId);
}

} // namespace KES::CACHE_lib
