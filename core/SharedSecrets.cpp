/*
 * Reads the shared settings through one path, checks each against its rule and keeps the outcome,
 * failures included, until Reload. The public getters pass their rule to read(), which asks
 * RunConfig and logs only when the cache has no entry yet. HasDefaultKeyAndIV goes round the
 * cache, so it neither logs nor uses up the one report. Reload empties the cache and raises the
 * generation that callers compare with their own copies.
 */
#include "core/SharedSecrets.h"

#include "platform/base/Log.h"
#include "platform/base/RunConfig.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>

namespace KES {
namespace {

struct Rule {
    const char* name;
    const char* expected;                     // shown in the report, never the value
    // Takes the value by reference, and read() caches it as the rule left it.
    std::function<bool(std::string&)> accept; // may normalise the value
};

bool allOf(const std::string& v, std::size_t length, bool (*ok)(char)) {
    if (v.size() != length) return false;
    for (char c : v)
        if (!ok(c)) return false;
    return true;
}

bool alnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
bool printable(char c) {
    // The range starts at the space, which is therefore accepted; control characters and bytes
    // outside ASCII are not.
    return c >= 0x20 && c <= 0x7E;
}
bool base64(char c) {
    return alnum(c) || c == '+' || c == '/';
}

bool serverAddress(std::string& v) {
    while (!v.empty() && v.back() == '/')
        v.pop_back();
    bool scheme = v.rfind("https://", 0) == 0 || v.rfind("http://", 0) == 0;
    return scheme && v.find_first_of(" \t\r\n?#") == std::string::npos && v.size() > 8;
}

struct Cache {
    std::mutex mutex;
    // An entry that holds nullopt means the setting was read and found missing or malformed; no
    // entry means it has not been read yet.
    std::map<std::string, std::optional<std::string>, std::less<>> values;
    std::atomic<std::uint64_t> generation{0};
};

Cache& cache() {
    // Built on first use, and the language makes that initialisation thread-safe.
    static Cache c;
    return c;
}

std::optional<std::string> read(const Rule& rule) {
    // Held through the read and the report, so two threads that ask for the same setting at once
    // produce one log line.
    std::lock_guard lock(cache().mutex);
    if (auto it = cache().values.find(std::string_view(rule.name)); it != cache().values.end())
        return it->second;
    std::optional<std::string> value = platform::RunConfig::get(rule.name);
    std::string where = std::string("'") + rule.name + "' (environment " +
                        platform::RunConfig::environmentName(rule.name) + ")";
    if (!value) {
        platform::Log::error("Setting " + where + " is missing: requests that need it are not sent");
    } else if (!rule.accept(*value)) {
        platform::Log::error("Setting " + where + " is malformed, it needs " + rule.expected +
                             ": requests that need it are not sent");
        // Turns a malformed value into a missing one, so callers have just one failure to handle.
        value.reset();
    }
    cache().values[rule.name] = value; // the report above is made once per setting
    return value;
}

const Rule kFieldRule{SharedSecrets::kFieldKey, "32 ASCII letters and digits",
                      [](std::string& v) { return allOf(v, 32, alnum); }};
const Rule kKeyRule{SharedSecrets::kDefaultKey, "16 printable ASCII characters",
                    [](std::string& v) { return allOf(v, 16, printable); }};
const Rule kIVRule{SharedSecrets::kDefaultIV, "16 printable ASCII characters",
                   [](std::string& v) { return allOf(v, 16, printable); }};
const Rule kCacheableRule{SharedSecrets::kCacheableKey, "16 characters of the Base64 alphabet without '='",
                          [](std::string& v) { return allOf(v, 16, base64); }};
const Rule kServerRule{SharedSecrets::kMainServer, "an http or https base address", serverAddress};

} // namespace

std::optional<std::string> SharedSecrets::FieldKey() {
    return read(kFieldRule);
}
std::optional<std::string> SharedSecrets::DefaultKey() {
    return read(kKeyRule);
}
std::optional<std::string> SharedSecrets::DefaultIV() {
    return read(kIVRule);
}
std::optional<std::string> SharedSecrets::CacheableRequestKey() {
    return read(kCacheableRule);
}
std::optional<std::string> SharedSecrets::MainServer() {
    return read(kServerRule);
}

bool SharedSecrets::HasDefaultKeyAndIV() {
    const auto acceptable = [](const Rule& rule) {
        // Works on a fresh copy from RunConfig at each call, so a change made by the rule is not
        // kept.
        auto value = platform::RunConfig::get(rule.name);
        return value && rule.accept(*value);
    };
    return acceptable(kKeyRule) && acceptable(kIVRule);
}

bool SharedSecrets::ReadyFor(ENLACER_lib::RequestType method) {
    // Evaluate every one so that each missing setting is reported, not just the first.
    // The default key is needed too: the reply may come encrypted under it.
    bool field = FieldKey().has_value();
    bool key = DefaultKey().has_value();
    bool iv = DefaultIV().has_value();
    // The test of the method comes first, so for other methods the cacheable key is neither read
    // nor reported as missing.
    bool cacheable = method != ENLACER_lib::RequestType::GET_CACHEABLE || CacheableRequestKey().has_value();
    return field && key && iv && cacheable;
}

void SharedSecrets::Reload() {
    std::lock_guard lock(cache().mutex);
    cache().values.clear();
    // Raised after the clearing and under the same lock, so a caller that sees the new number and
    // then asks a getter does not get a value cached before the reload.
    cache().generation.fetch_add(1, std::memory_order_release);
}

std::uint64_t SharedSecrets::Generation() {
    // Takes no lock, so it is cheap to compare often. Read the number before the setting it goes
    // with: the other way round, a reload in between would pair an old value with the new number.
    return cache().generation.load(std::memory_order_acquire);
}

} // namespace KES
