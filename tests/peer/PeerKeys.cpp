/*
 * Collects the shared keys from the run settings at the moment of the call, without judging
 * whether they are usable.
 */
#include "peer/PeerKeys.h"

#include "core/SharedSecrets.h"
#include "platform/base/RunConfig.h"

namespace atlas::peer {

PeerKeys PeerKeys::fromRunConfig() {
    using KES::SharedSecrets;
    // A missing setting becomes an empty string instead of an error.
    auto read = [](const char* key) { return platform::RunConfig::get(key).value_or(std::string()); };
    return PeerKeys{read(SharedSecrets::kFieldKey), read(SharedSecrets::kDefaultKey),
                    read(SharedSecrets::kDefaultIV), read(SharedSecrets::kCacheableKey)};
}

} // namespace atlas::peer
