#include "net/CacheDeletion.h"

#include "core/EncBase64.h"
#include "net/CacheFileSystem.h"
#include "net/CacheIndex.h"
#include "net/CacheLayout.h"
#include "net/CachePlatform.h"
#include "net/CacheSearch.h"
#include "net/CacheStatics.h"
#include "platform/base/Log.h"

#include <string>

namespace KES::CACHE_lib {
namespace {

std::string B64(const ENC_lib::Bytes& bytes) {
    return ENC_lib::Base64Encode(bytes);
}

void LogTombstone(const std::string& itemId, const dat_header& old) {
    auto now = Disk().read(InfPath(), old.position, stacksize_hash);
    platform::Log::warning("New hash       " + B64(now.value_or(ENC_lib::Bytes{})) + "     " +
                           B64(TombstoneKey()));
    platform::Log::warning("Deleted from  FILE cache: " + itemId + "       " + B64(old.hash) + "       " +
                           std::to_string(old.position));
}

} // namespace

bool DeleteResource(const ENLACER_lib::ResourceInf& RI) {
    if (!SuitablePlatform() || RI.ITEM_ID.empty()) return true;
    if (VolatilCache.erase(IndexKey(RI.ITEM_ID)) > 0)
        platform::Log::warning("Deleted from  VOLATIL cache: " + RI.ITEM_ID);
    // Every live record of the key goes: a pack or a downloaded replacement can leave several,
    // and the index serves the first one left, so one left over would outlive the next write.
    State state = ExtractFileState(RI);
    std::int64_t last = -1;
    while (state.found && state.header.position >= 0) {
        if (state.header.position == last ||
            !Disk().writeAt(InfPath(), state.header.position, TombstoneKey())) {
            platform::Log::error("DeleteResource: cannot tombstone " + RI.ITEM_ID);
            return false;
        }
        last = state.header.position;
        LogTombstone(RI.ITEM_ID, state.header);
        state = ExtractFileState(RI);
        platform::Log::message("NEW EXTRACTED: " + RI.ITEM_ID + "       " + B64(state.header.hash) + "    " +
                               std::to_string(state.header.position));
    }
    return true;
}

void CheckUpdateState(const ENLACER_lib::ResourceInf& RI, std::int64_t UpdateDate) {
    if (!SuitablePlatform()) return;
    const State state = ExtractVolatileState(RI);
    if (state.header.position < 0) return;
    const std::string values =
        RI.ITEM_ID + "   " + std::to_string(state.CreationDate) + "   " + std::to_string(UpdateDate);
    if (state.CreationDate < UpdateDate) {
        platform::Log::message("Updating...:" + values);
        DeleteResource(RI);
    } else {
        platform::Log::message("Item not updated:" + values);
    }
}

} // namespace KES::CACHE_lib
