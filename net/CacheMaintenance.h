#pragma once
// Emptying the cache, and replacing both files with a downloaded pair.
#include "core/EncBytes.h"
#include "platform/scene/Routine.h"

namespace KES::CACHE_lib {

// Deletes cache.dat, then cache.inf, then rebuilds the (empty, ready) index. False (logged)
// when a file could not be deleted; the rest is then skipped.
bool EmptyCache();
// Both downloaded files hold their headers and the same cache id; every differing id byte is
// logged.
bool PairAgrees(const ENC_lib::Bytes& inf, const ENC_lib::Bytes& dat);
// A routine, one step per frame: replaces both files with `inf` and `dat` when their cache ids
// agree and each holds at least its header. Refused (logged, nothing changes) otherwise; a failed
// write ends it with a cache that reads as empty. Writes of downloads wait while it runs.
platform::Routine SustituirCache_CORR(ENC_lib::Bytes inf, ENC_lib::Bytes dat);

} // namespace KES::CACHE_lib
