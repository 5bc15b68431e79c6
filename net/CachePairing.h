#pragma once
// Whether cache.inf and cache.dat on disk belong together. Offsets of one index are only
// meaningful in the data file it was created with, so a pair that does not match is never read.
#include "net/CacheLayout.h"

#include <string>

namespace KES::CACHE_lib {

enum class PairStatus { NoIndex, Paired, Broken };

struct PairCheck {
    PairStatus status = PairStatus::NoIndex;
    std::string reason; // why a pair is broken
};

// NoIndex when cache.inf is missing; Broken when cache.dat is missing, either file is shorter
// than its header, or the cache ids differ; Paired otherwise. Never fails.
PairCheck CheckPair(const std::string& infPath = InfPath(), const std::string& datPath = DatPath());

} // namespace KES::CACHE_lib
