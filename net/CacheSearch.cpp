#include "net/CacheSearch.h"

#include "core/EncDigest.h"
#include "net/CacheFileSystem.h"
#include "net/CacheFolder.h"
#include "net/CacheInfoText.h"
#include "net/CacheLayout.h"
#include "net/CacheRecord.h"
#include "platform/base/Log.h"

#include <algorithm>

namespace KES::CACHE_lib {

std::int64_t SearchBytes(std::span<const std::uint8_t> haystack, std::span<const std::uint8_t> needle) {
    if (needle.size() > haystack.size()) return -1;
    const std::size_t last = haystack.size() - needle.size();
    for (std::size_t i = 0; i <= last; i += stacksize)
        if (std::equal(needle.begin(), needle.end(), haystack.begin() + static_cast<std::ptrdiff_t>(i)))
            return static_cast<std::int64_t>(i);
    return -1;
}

State ExtractFileState(const ENLACER_lib::ResourceInf& RI) {
    CheckDirectoryIntegrityV4();
    State state;
    if (!Disk().fileExists(InfPath())) return state;
    auto inf = Disk().read(InfPath(), 0, 0);
    if (!inf || inf->size() < static_cast<std::size_t>(2 * stacksize)) return state;
    // Record 0 holds the cache id and a trailing partial record was never finished: neither is
    // an item's record.
    const std::span<const std::uint8_t> records = std::span<const std::uint8_t>(*inf).subspan(
        stacksize, inf->size() - stacksize - inf->size() % stacksize);
    const std::int64_t found = SearchBytes(records, ENC_lib::Md0Sum_Bytes(RI.ITEM_ID));
    if (found < 0) return state;
    const std::int64_t offset = found + stacksize;
    state.found = true;
    state.header = DecodeRecord(records.subspan(static_cast<std::size_t>(found), stacksize), offset);
    platform::Log::error("ExtractFileState: " + RI.ITEM_ID + "   " + std::to_string(offset));
    ReadElements(state);
    return state;
}

} // namespace KES::CACHE_lib
