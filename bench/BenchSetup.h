#pragma once
// What the benchmarks that run the system's own paths set up first: no log output, and the keys
// shared with the server scripts set to bench values.
#include "core/SharedSecrets.h"
#include "platform/base/Log.h"
#include "platform/base/RunConfig.h"

#include <string_view>

namespace bench {

class SilentLog final : public platform::LogSink {
  public:
    void write(platform::LogLevel, std::string_view) override {}
};

inline void UseBenchSecrets() {
    using KES::SharedSecrets;
    platform::RunConfig::set(SharedSecrets::kFieldKey, "BenchFieldKey0123456789abcdefGHI");
    platform::RunConfig::set(SharedSecrets::kDefaultKey, "Bench key 16 byt");
    platform::RunConfig::set(SharedSecrets::kDefaultIV, "Bench IV 16 byte");
    platform::RunConfig::set(SharedSecrets::kCacheableKey, "BENCHCACHEKEY001");
    SharedSecrets::Reload();
}

} // namespace bench
