/*
 * Removes an item from the cache in two places: its entry in the in-memory index and its records
 * in the index file. CheckUpdateState compares the indexed creation date with the servers' date
 * and hands outdated items to DeleteResource, which marks records in place and leaves the payload
 * bytes in the data file alone.
 */
#include "net/CacheDeletion.h"

#include "core/EncBase64.h"
#include "core/EncDigest.h"
#include "net/CacheFileSystem.h"
#include "net/CacheIndex.h"
#include "net/CacheLayout.h"
#include "net/CachePlatform.h"
#include "net/CacheSearch.h"
#include "net/CacheStatics.h"
#include "platform/base/Log.h"

#include <string>
#include <vector>

namespace KES::CACHE_lib {
namespace {

std::string B64(const ENC_lib::Bytes& bytes) {
    return ENC_lib::Base64Encode(bytes);
}

void LogTombstone(const std::string& itemId, const ENC_lib::Bytes& key, std::int64_t position) {
    // Reads the key back from the file, so the log shows what the disk now holds; a failed read is
    // logged as empty text.
    auto now = Disk().read(InfPath(), position, stacksize_hash);
    platform::Log::warning("New hash       " + B64(now.value_or(ENC_lib::Bytes{})) + "     " +
                           B64(TombstoneKey()));
    platform::Log::warning("Deleted from  FILE cache: " + itemId + "       " + B64(key) + "       " +
                           std::to_string(position));
}

} // namespace

bool DeleteResource(const ENLACER_lib::ResourceInf& RI) {
    if (!SuitablePlatform() || RI.ITEM_ID.empty()) return true;
    if (VolatilCache.erase(IndexKey(RI.ITEM_ID)) > 0)
        platform::Log::warning("Deleted from  VOLATIL cache: " + RI.ITEM_ID);
    // Every live record of the key goes: a pack or a downloaded replacement can leave several,
    // and the index serves the first one left, so one left over would outlive the next write.
    const std::vector<std::int64_t> offsets = FileRecordOffsets(RI);
    const ENC_lib::Bytes key = ENC_lib::Md0Sum_Bytes(RI.ITEM_ID);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // Only the key at the start of the record is overwritten. The record keeps its place, so
        // the offsets of the others stay valid, and the next index build skips it.
        if (!Disk().writeAt(InfPath(), offsets[i], TombstoneKey())) {
            platform::Log::error("DeleteResource: cannot tombstone " + RI.ITEM_ID);
            return false;
        }
        LogTombstone(RI.ITEM_ID, key, offsets[i]);
        // The next record of the item, or none: 16 zero bytes and -1.
        const bool more = i + 1 < offsets.size();
        // With offsets 672 and 1344, the first pass logs the key and 1344, the second the zero
        // bytes and -1.
        platform::Log::message("NEW EXTRACTED: " + RI.ITEM_ID + "       " +
                               B64(more ? key : ENC_lib::Bytes(stacksize_hash, 0)) + "    " +
                               std::to_string(more ? offsets[i + 1] : -1));
    }
    return true;
}

void CheckUpdateState(const ENLACER_lib::ResourceInf& RI, std::int64_t UpdateDate) {
    if (!SuitablePlatform()) return;
    const State state = ExtractVolatileState(RI);
    if (state.header.position < 0) return;
    const std::string values =
        RI.ITEM_ID + "   " + std::to_string(state.CreationDate) + "   " + std::to_string(UpdateDate);
    // Equal dates keep the item: a record created at 100 survives an update date of 100 and is
    // deleted for 101.
    if (state.CreationDate < UpdateDate) {
        platform::Log::message("Updating...:" + values);
        DeleteResource(RI);
    } else {
        platform::Log::message("Item not updated:" + values);
    }
}

} // namespace KES::CACHE_lib
