/*
 * Turns a hit into its payload bytes: ReadDataCache asks IsOnCache for the range and ReadDataV4
 * fetches exactly that many bytes from cache.dat. A failed or short read gives nullopt, and
 * ReadDataCache then has the item's record deleted.
 */
#include "net/CacheReader.h"

#include "net/CacheDeletion.h"
#include "net/CacheFileSystem.h"
#include "net/CacheIndex.h"
#include "net/CacheLayout.h"
#include "net/CachePlatform.h"
#include "platform/base/Log.h"

#include <string>

namespace KES::CACHE_lib {

std::optional<ENC_lib::Bytes> ReadDataV4(std::int64_t START, std::int64_t LONGITUD) {
    if (!SuitablePlatform()) return std::nullopt;
    const std::string range = std::to_string(LONGITUD) + " bytes at " + std::to_string(START);
    if (START < 0 || LONGITUD < 0) {
        platform::Log::error("ReadDataV4: refused range of " + range);
        return std::nullopt;
    }
    // A count of 0 would mean "to the end" to the file access.
    if (LONGITUD == 0) return ENC_lib::Bytes{};
    auto bytes = Disk().read(DatPath(), START, LONGITUD);
    if (!bytes) return std::nullopt;
    // A short result is refused, not handed on as a cut payload: 60 bytes for a count of 100 give
    // nullopt.
    if (static_cast<std::int64_t>(bytes->size()) != LONGITUD) {
        platform::Log::error("ReadDataV4: cache.dat does not hold " + range);
        return std::nullopt;
    }
    return bytes;
}

std::optional<ENC_lib::Bytes> ReadDataCache(const ENLACER_lib::ResourceInf& RI) {
    const auto range = IsOnCache(RI);
    if (!range) return std::nullopt;
    auto bytes = ReadDataV4(range->start, range->length);
    if (!bytes) DeleteResource(ENLACER_lib::ResourceInf(RI.ITEM_ID));
    return bytes;
}

} // namespace KES::CACHE_lib
