/*
 * Looks an item up in cache.inf by the MD5 of its id. ReadInf loads the file, ItemRecords narrows
 * it to the whole records after record 0, and SearchBytes compares the key at record starts.
 * Positions found are relative to that narrowed view, so one record width is added to turn them
 * into file offsets.
 */
#include "net/CacheSearch.h"

#include "core/EncDigest.h"
#include "net/CacheFileSystem.h"
#include "net/CacheFolder.h"
#include "net/CacheInfoText.h"
#include "net/CacheLayout.h"
#include "net/CacheRecord.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <optional>

namespace KES::CACHE_lib {

std::int64_t SearchBytes(std::span<const std::uint8_t> haystack, std::span<const std::uint8_t> needle) {
    // Needed before the subtraction below, which is unsigned and would wrap.
    if (needle.size() > haystack.size()) return -1;
    const std::size_t last = haystack.size() - needle.size();
    // Steps by whole records so that equal bytes inside a text or number field cannot match.
    for (std::size_t i = 0; i <= last; i += stacksize)
        if (std::equal(needle.begin(), needle.end(), haystack.begin() + static_cast<std::ptrdiff_t>(i)))
            return static_cast<std::int64_t>(i);
    return -1;
}

namespace {

// cache.inf's item records: record 0 holds the cache id, and a trailing partial record was never
// finished. Nullopt when the file is missing, unreadable or holds no item record.
std::optional<ENC_lib::Bytes> ReadInf() {
    CheckDirectoryIntegrityV4();
    if (!Disk().fileExists(InfPath())) return std::nullopt;
    auto inf = Disk().read(InfPath(), 0, 0);
    // Two records are 672 bytes: record 0 and at least one item record. This also keeps the
    // subtraction in ItemRecords from wrapping.
    if (!inf || inf->size() < static_cast<std::size_t>(2 * stacksize)) return std::nullopt;
    return inf;
}

std::span<const std::uint8_t> ItemRecords(const ENC_lib::Bytes& inf) {
    // A file of 1100 bytes has 92 left over after three records: 1100 - 336 - 92 gives 672, the
    // two item records.
    return std::span<const std::uint8_t>(inf).subspan(stacksize,
                                                      inf.size() - stacksize - inf.size() % stacksize);
}

} // namespace

State ExtractFileState(const ENLACER_lib::ResourceInf& RI) {
    State state;
    const auto inf = ReadInf();
    if (!inf) return state;
    const auto records = ItemRecords(*inf);
    const std::int64_t found = SearchBytes(records, ENC_lib::Md0Sum_Bytes(RI.ITEM_ID));
    if (found < 0) return state;
    const std::int64_t offset = found + stacksize;
    state.found = true;
    state.header = DecodeRecord(records.subspan(static_cast<std::size_t>(found), stacksize), offset);
    platform::Log::error("ExtractFileState: " + RI.ITEM_ID + "   " + std::to_string(offset));
    ReadElements(state);
    return state;
}

std::vector<std::int64_t> FileRecordOffsets(const ENLACER_lib::ResourceInf& RI) {
    std::vector<std::int64_t> offsets;
    const auto inf = ReadInf();
    if (!inf) return offsets;
    const auto records = ItemRecords(*inf);
    const ENC_lib::Bytes key = ENC_lib::Md0Sum_Bytes(RI.ITEM_ID);
    for (std::size_t from = 0; from < records.size();) {
        const std::int64_t found = SearchBytes(records.subspan(from), key);
        if (found < 0) break;
        const std::size_t at = from + static_cast<std::size_t>(found);
        offsets.push_back(static_cast<std::int64_t>(at) + stacksize);
        // Goes on right after the match, so `from` stays a multiple of the record width.
        from = at + stacksize;
    }
    return offsets;
}

} // namespace KES::CACHE_lib
