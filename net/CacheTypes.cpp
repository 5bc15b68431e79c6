/*
 * Dates a default State 2500 days before now, until ReadElements finds a plain decimal creation
 * text to replace it.
 */
#include "net/CacheTypes.h"

#include "platform/base/LocalClock.h"

namespace KES::CACHE_lib {

namespace {
constexpr std::int64_t kTicksPerDay = platform::LocalClock::kTicksPerSecond * 86400;
}

State::State() : CreationDate(CreationFallback()) {}

std::int64_t State::CreationFallback() {
    return platform::LocalClock::nowTicks() - 2500 * kTicksPerDay;
}

} // namespace KES::CACHE_lib
