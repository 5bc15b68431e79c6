/*
 * Brings the cache files on the device in line with the packed pair and writes only when they
 * differ. Usable judges the packed bytes alone; Install compares them with the device and does not
 * repeat that check. The index is the file that makes a cache count, so it is removed first and
 * written last.
 */
#include "net/OfflinePackInstall.h"

#include "net/CacheFileSystem.h"
#include "net/CacheLayout.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <string>

namespace KES {
namespace {

using CACHE_lib::DatPath;
using CACHE_lib::Disk;
using CACHE_lib::InfPath;

// -1 when the file is missing or unreadable.
std::int64_t LengthIfThere(const std::string& path) {
    if (!Disk().fileExists(path)) return -1;
    return Disk().length(path).value_or(-1);
}

std::string Described(std::int64_t length) {
    return length < 0 ? std::string("missing") : std::to_string(length);
}

// The device's index equals the packed one, and its data file has the packed length and id.
// The index pins every record's place and time, so the data beyond the id is not read again.
bool DeviceHolds(std::span<const std::uint8_t> cacheDat, std::span<const std::uint8_t> cacheInf) {
    const std::int64_t datLength = LengthIfThere(DatPath());
    const std::int64_t infLength = LengthIfThere(InfPath());
    platform::Log::message("cache.dat " + Described(datLength) + ", cache.inf " + Described(infLength));
    // A missing file has length -1, which equals no packed size, so it is settled here before any
    // content is read.
    if (datLength != static_cast<std::int64_t>(cacheDat.size()) ||
        infLength != static_cast<std::int64_t>(cacheInf.size()))
        return false;
    const auto inf = Disk().read(InfPath(), 0, 0);
    const auto datHead = Disk().read(DatPath(), 0, CACHE_lib::stacksize_hash);
    // A packed cache.dat shorter than an id is compared over its own length, since first() may not
    // ask for more bytes than the span has.
    const std::size_t idBytes = std::min<std::size_t>(cacheDat.size(), CACHE_lib::stacksize_hash);
    return inf && datHead && std::ranges::equal(*inf, cacheInf) &&
           std::ranges::equal(*datHead, cacheDat.first(idBytes));
}

} // namespace

bool OfflinePackInstall::Usable(std::span<const std::uint8_t> cacheDat,
                                std::span<const std::uint8_t> cacheInf) {
    if (cacheDat.empty() && cacheInf.empty()) return true;
    const auto id = static_cast<std::size_t>(CACHE_lib::stacksize_hash);
    // The size tests must stay in front of std::equal, which does no bounds check of its own.
    return cacheInf.size() >= static_cast<std::size_t>(CACHE_lib::stacksize) && cacheDat.size() >= id &&
           std::equal(cacheDat.begin(), cacheDat.begin() + CACHE_lib::stacksize_hash, cacheInf.begin());
}

bool OfflinePackInstall::Install(std::span<const std::uint8_t> cacheDat,
                                 std::span<const std::uint8_t> cacheInf) {
    platform::Log::message("OverWriteCacheFiles Path:" + CACHE_lib::DataCache_Path());
    if (DeviceHolds(cacheDat, cacheInf)) return true;
    // Without the index DeviceHolds answers false, so an install that was interrupted after this
    // point is done again in full the next time.
    if (Disk().fileExists(InfPath()) && !Disk().remove(InfPath())) return false;
    platform::Log::message("Writting cache.dat ");
    if (!Disk().writeWhole(DatPath(), cacheDat)) return false;
    platform::Log::message("Writting cache.inf ");
    return Disk().writeWhole(InfPath(), cacheInf);
}

} // namespace KES
