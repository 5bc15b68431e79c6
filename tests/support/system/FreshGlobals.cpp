/*
 * Resets the platform, then the release counts, the cache and net statics and the file system, and
 * rebuilds the global packs last.
 */
#include "support/system/FreshGlobals.h"

#include "core/GV.h"
#include "net/CacheLib.h"
#include "net/NetStatics.h"
#include "net/ReplyState.h"
#include "platform/base/AssetRelease.h"

namespace atlas::test {

void resetGlobals() {
    resetPlatform();
    platform::AssetRelease::resetCounts();
    KES::CACHE_lib::ResetStatics();
    KES::ENLACER_lib::ResetStatics();
    KES::ENLACER_lib::ResetReplyState();
    KES::CACHE_lib::SetFileSystem(nullptr);
    KES::GV::Rebuild();
}

} // namespace atlas::test
