/*
 * Puts one fixed set of key values into the run configuration and takes them out again. Both
 * directions write the same five settings and then reload SharedSecrets, so the two functions must
 * stay in step. The values stay installed until the removal runs.
 */
#include "support/system/TestSecrets.h"

#include "core/SharedSecrets.h"
#include "platform/base/RunConfig.h"

namespace atlas::test {

const TestSecretValues& testSecrets() {
    static const TestSecretValues values{
        "TstFieldKey0123456789abcdefGHIJK", "Test key 16 byte", "Test IV 16 bytes", "TESTCACHEKEY0001",
        "https://main.test.invalid",
    };
    return values;
}

void installTestSecrets() {
    using KES::SharedSecrets;
    const auto& v = testSecrets();
    platform::RunConfig::set(SharedSecrets::kFieldKey, v.fieldKey);
    platform::RunConfig::set(SharedSecrets::kDefaultKey, v.defaultKey);
    platform::RunConfig::set(SharedSecrets::kDefaultIV, v.defaultIV);
    platform::RunConfig::set(SharedSecrets::kCacheableKey, v.cacheableKey);
    platform::RunConfig::set(SharedSecrets::kMainServer, v.mainServer);
    SharedSecrets::Reload();
}

void removeTestSecrets() {
    using KES::SharedSecrets;
    // An empty value makes a setting read as missing; a key left out here would keep its test
    // value.
    for (const char* key : {SharedSecrets::kFieldKey, SharedSecrets::kDefaultKey, SharedSecrets::kDefaultIV,
                            SharedSecrets::kCacheableKey, SharedSecrets::kMainServer})
        platform::RunConfig::set(key, std::string());
    SharedSecrets::Reload();
}

} // namespace atlas::test
