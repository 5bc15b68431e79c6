/*
 * Builds the in-memory index from the index file and answers lookups from it. VolatilCache_Prepare
 * checks the folder, then reads the file in chunks and passes each record to the shared table;
 * lookups give nothing until it has set the ready flag. A hit test then needs no disk access, as
 * it compares version, data hash and range with what the build stored.
 */
#include "net/CacheIndex.h"

#include "core/EncBase64.h"
#include "core/EncDigest.h"
#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "net/CacheFileSystem.h"
#include "net/CacheFolder.h"
#include "net/CacheInfoText.h"
#include "net/CacheLayout.h"
#include "net/CachePairing.h"
#include "net/CachePlatform.h"
#include "net/CacheRecord.h"
#include "net/CacheStatics.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <span>

namespace KES::CACHE_lib {
namespace {

CacheIndexTable::Key KeyOfItem(const std::string& itemId) {
    const ENC_lib::Bytes digest = ENC_lib::Md0Sum_Bytes(itemId);
    CacheIndexTable::Key key{};
    std::copy_n(digest.begin(), std::min(digest.size(), key.size()), key.begin());
    return key;
}

std::optional<State> FindIndexed(const std::string& itemId) {
    if (!VolatilCache_IsReady) return std::nullopt;
    return VolatilCache.find(KeyOfItem(itemId));
}

// The key, and what a hit test needs of the record; the rest is read when it is asked for.
void AddRecord(std::span<const std::uint8_t> record, std::int64_t position) {
    CacheIndexTable::Key key;
    std::copy_n(record.begin(), key.size(), key.begin());
    // The key of the record at offset 0 is the cache id, kept as text for Get_CacheIDHash. The
    // record is then indexed like the others.
    if (position == 0) {
        const std::string text = ENC_lib::Base64Encode(key.data(), key.size());
        platform::Log::message("CacheID hash: " + text);
        CacheIDHash = text;
    }
    static const CacheIndexTable::Key tombstone = [] {
        CacheIndexTable::Key k{};
        std::copy_n(TombstoneKey().begin(), k.size(), k.begin());
        return k;
    }();
    // Deleted records all carry this same key; indexed, each one after the first would be reported
    // as a duplicate.
    if (key == tombstone) return;
    if (!VolatilCache.insert(key, position, record))
        platform::Log::error(ENC_lib::Base64Encode(key.data(), key.size()) +
                             "    an entry with the same key is already in the index");
}

// Records read at a time: a chunk stays in the processor cache while it is indexed, and no
// copy of the whole file is made.
constexpr std::int64_t kChunkBytes = std::int64_t{2048} * stacksize;
// How many records ahead of the one indexed the table slot of a key is fetched.
constexpr std::size_t kFetchAhead = 8;

void AddRecords(std::span<const std::uint8_t> records, std::int64_t position) {
    const std::size_t count = records.size() / stacksize;
    for (std::size_t r = 0; r < count; ++r) {
        // The last 8 records of a chunk have nothing to fetch ahead: with 2048 records, the final
        // prefetch is made at r = 2039 for record 2047.
        if (r + kFetchAhead < count) {
            CacheIndexTable::Key ahead;
            std::copy_n(records.begin() + static_cast<std::ptrdiff_t>((r + kFetchAhead) * stacksize),
                        ahead.size(), ahead.begin());
            VolatilCache.prefetch(ahead);
        }
        AddRecord(records.subspan(r * stacksize, stacksize),
                  position + static_cast<std::int64_t>(r * stacksize));
    }
}

// Reads every whole record of a paired cache; anything else leaves the index empty.
void IndexFiles() {
    const PairCheck pair = CheckPair();
    if (pair.status == PairStatus::NoIndex) return;
    auto chunk = Disk().read(InfPath(), 0, kChunkBytes);
    if (!chunk) return;
    if (pair.status == PairStatus::Broken) {
        platform::Log::warning("VolatilCache: " + pair.reason + "; the cache counts as empty");
        // Record 0 is added just for its side effect of setting CacheIDHash; the entry itself goes
        // with the clear below.
        if (chunk->size() >= static_cast<std::size_t>(stacksize))
            AddRecord(std::span(*chunk).first(stacksize), 0);
        VolatilCache.clear();
        return;
    }
    // An unreadable length counts as 0, which makes RangeInsideData refuse every range.
    VolatilCache_DatLength = Disk().length(DatPath()).value_or(0);
    // A first chunk that is short is the whole file.
    const bool whole = static_cast<std::int64_t>(chunk->size()) < kChunkBytes;
    const auto length = whole ? std::optional<std::int64_t>(static_cast<std::int64_t>(chunk->size()))
                              : Disk().length(InfPath());
    if (length)
        VolatilCache.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, *length) / stacksize));
    for (std::int64_t at = 0;; at += kChunkBytes) {
        // A trailing partial record is cut off: of 1000 bytes, two records of 336 are indexed and
        // the last 328 bytes ignored.
        AddRecords(std::span(*chunk).first(chunk->size() - chunk->size() % stacksize), at);
        // A file that is an exact multiple of the chunk size takes one more read, which starts at
        // its end and gives an empty chunk.
        if (static_cast<std::int64_t>(chunk->size()) < kChunkBytes) break;
        chunk = Disk().read(InfPath(), at + kChunkBytes, kChunkBytes);
        // A failed read midway drops what was indexed so far, so the index holds the whole file or
        // nothing.
        if (!chunk) {
            VolatilCache.clear();
            return;
        }
    }
    // The entries were inserted with their record bytes, so the table needs no copy of the file,
    // just the fallback creation date.
    VolatilCache.setRecords({}, State::CreationFallback());
}

bool RangeInsideData(const CacheRange& range) {
    // The first bytes of the data file are the cache id, so no payload starts there. The length is
    // subtracted rather than added to the start, so a huge start cannot overflow. With 1000 bytes
    // of data and a length of 100, a start of 900 passes and 901 does not.
    return range.start >= stacksize_hash && range.length >= 0 &&
           range.start <= VolatilCache_DatLength - range.length;
}

} // namespace

std::string IndexKey(const std::string& itemId) {
    return ENC_lib::Base64Encode(ENC_lib::Md0Sum_Bytes(itemId));
}

void VolatilCache_Prepare() {
    // Lowered for the whole rebuild, so lookups miss rather than meet a half-filled table.
    VolatilCache_IsReady = false;
    VolatilCache.clear();
    VolatilCache_DatLength = 0;
    platform::Log::message("VolatilCache_Prepare");
    CheckDirectoryIntegrityV4();
    if (SuitablePlatform()) IndexFiles();
    platform::Log::message("VolatilCache Size: " + std::to_string(VolatilCache.size()));
    VolatilCache_IsReady = true;
}

State ExtractVolatileState(const ENLACER_lib::ResourceInf& RI) {
    auto indexed = FindIndexed(RI.ITEM_ID);
    return indexed ? std::move(*indexed) : State();
}

std::optional<CacheRange> IsOnCache(const ENLACER_lib::ResourceInf& RI) {
    if (!SuitablePlatform() || !VolatilCache_IsReady) return std::nullopt;
    // Kept across calls so that the texts of a hit reuse their storage.
    thread_local CacheIndexTable::Hit hit;
    // The data hash is asked for just when the request has one to compare; without it the table
    // can usually answer from the entry alone.
    if (!VolatilCache.hit(KeyOfItem(RI.ITEM_ID), hit, !RI.DataHash.empty())) return std::nullopt;
    if (hit.version != Pack::SOFTWARE().CurrentVersion) return std::nullopt;
    if (!RI.DataHash.empty() && hit.dataHash != RI.DataHash) return std::nullopt;
    if (!RangeInsideData(hit.range)) return std::nullopt;
    return hit.range;
}

std::string Get_CacheIDHash() {
    return CacheIDHash;
}

std::size_t Get_VolatilCacheCount() {
    return VolatilCache.size();
}

} // namespace KES::CACHE_lib
