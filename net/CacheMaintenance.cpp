/*
 * Empties the cache or swaps in a downloaded pair of files. The swap compares the pair first, so a
 * bad download costs nothing on disk, then raises the shared `replacing` flag, deletes the old
 * files, writes the new index and data, and rebuilds the index in memory.
 */
#include "net/CacheMaintenance.h"

#include "net/CacheFileSystem.h"
#include "net/CacheIndex.h"
#include "net/CacheLayout.h"
#include "net/CachePlatform.h"
#include "net/CacheStatics.h"
#include "platform/base/Log.h"

namespace KES::CACHE_lib {
namespace {

// A missing file counts as removed, so emptying an already empty cache succeeds.
bool RemoveIfThere(const std::string& path) {
    if (!Disk().fileExists(path) || Disk().remove(path)) return true;
    platform::Log::error("EmptyCache: " + path + " could not be deleted");
    return false;
}

bool Exists(const std::string& path) {
    return Disk().fileExists(path);
}

// Clears the flag however the routine ends, also when its host stops it midway.
struct ReplacingFlag {
    ReplacingFlag() { replacing = true; }
    ~ReplacingFlag() { replacing = false; }
    ReplacingFlag(const ReplacingFlag&) = delete;
    ReplacingFlag& operator=(const ReplacingFlag&) = delete;
};

} // namespace

bool PairAgrees(const ENC_lib::Bytes& inf, const ENC_lib::Bytes& dat) {
    if (inf.size() < static_cast<std::size_t>(stacksize) ||
        dat.size() < static_cast<std::size_t>(stacksize_hash)) {
        platform::Log::error("SustituirCache_CORR: the downloaded cache files are too short");
        return false;
    }
    bool same = true;
    for (int i = 0; i < stacksize_hash; ++i) {
        if (inf[static_cast<std::size_t>(i)] == dat[static_cast<std::size_t>(i)]) continue;
        platform::Log::error("Error: Identificar HASH de los archivos no coinciden");
        same = false;
    }
    return same;
}

bool EmptyCache() {
    // Without a disk cache both deletions are skipped and only the index is rebuilt.
    if (SuitablePlatform() && (!RemoveIfThere(DatPath()) || !RemoveIfThere(InfPath()))) return false;
    VolatilCache_Prepare();
    return true;
}

// Both byte arrays are taken by value, so they live in the routine across its waits.
platform::Routine SustituirCache_CORR(ENC_lib::Bytes inf, ENC_lib::Bytes dat) {
    co_await platform::wait::NextFrame{};
    if (!PairAgrees(inf, dat) || !SuitablePlatform()) co_return;
    ReplacingFlag flag;
    if (!EmptyCache()) co_return;
    while (Exists(InfPath()) || Exists(DatPath()))
        co_await platform::wait::NextFrame{};
    co_await platform::wait::NextFrame{};
    // The index file first: until its data file is there the pair reads as an empty cache.
    if (!Disk().writeWhole(InfPath(), inf)) co_return;
    while (!Exists(InfPath()))
        co_await platform::wait::NextFrame{};
    if (!Disk().writeWhole(DatPath(), dat)) {
        // An index alone would count as a broken pair; without it CheckPair answers NoIndex.
        Disk().remove(InfPath());
        co_return;
    }
    bool seen = false;
    while (!seen) {
        // The wait follows the check, so one more frame passes between seeing the file and
        // rebuilding the index.
        seen = Exists(DatPath());
        co_await platform::wait::NextFrame{};
    }
    VolatilCache_Prepare();
}

} // namespace KES::CACHE_lib
