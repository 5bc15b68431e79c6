/*
 * Reads just the first record of cache.inf and the first 16 bytes of cache.dat and compares the
 * ids they open with. The checks run from missing files to short ones to differing ids, so the
 * comparison sees two full heads.
 */
#include "net/CachePairing.h"

#include "net/CacheFileSystem.h"
#include "net/CacheLayout.h"

#include <algorithm>

namespace KES::CACHE_lib {

PairCheck CheckPair(const std::string& infPath, const std::string& datPath) {
    CacheFileSystem& disk = Disk();
    if (!disk.fileExists(infPath)) return {PairStatus::NoIndex, "cache.inf is missing"};
    if (!disk.fileExists(datPath)) return {PairStatus::Broken, "cache.dat is missing"};
    auto infHead = disk.read(infPath, 0, stacksize);
    auto datHead = disk.read(datPath, 0, stacksize_hash);
    if (!infHead || infHead->size() < static_cast<std::size_t>(stacksize))
        return {PairStatus::Broken, "cache.inf holds no whole first record"};
    if (!datHead || datHead->size() < static_cast<std::size_t>(stacksize_hash))
        return {PairStatus::Broken, "cache.dat holds no whole cache id"};
    // The range is the 16 bytes of cache.dat; the rest of record 0 is not compared.
    if (!std::equal(datHead->begin(), datHead->end(), infHead->begin()))
        return {PairStatus::Broken, "the cache ids of cache.inf and cache.dat differ"};
    return {PairStatus::Paired, ""};
}

} // namespace KES::CACHE_lib
