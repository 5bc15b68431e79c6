#pragma once
// The keys shared with the server scripts and the main-server address, from the run's settings.
// A missing or malformed setting is reported once, naming the setting and never its value; the
// sender then refuses the requests that need it.
#include "core/RequestKinds.h"

#include <cstdint>
#include <optional>
#include <string>

namespace KES {

class SharedSecrets {
  public:
    // Setting names in the run configuration (see platform::RunConfig for the environment names).
    static constexpr const char* kFieldKey = "field_protection_key";
    static constexpr const char* kDefaultKey = "default_aes_key";
    static constexpr const char* kDefaultIV = "default_aes_iv";
    static constexpr const char* kCacheableKey = "cacheable_request_key";
    static constexpr const char* kMainServer = "main_server";

    // 32 ASCII letters and digits; nullopt when missing or malformed (reported once).
    static std::optional<std::string> FieldKey();
    // 16 printable ASCII characters; nullopt when missing or malformed (reported once).
    static std::optional<std::string> DefaultKey();
    // 16 printable ASCII characters; nullopt when missing or malformed (reported once).
    static std::optional<std::string> DefaultIV();
    // 16 characters of the Base64 alphabet without "="; nullopt when missing or malformed
    // (reported once).
    static std::optional<std::string> CacheableRequestKey();
    // An http(s) base address without a trailing slash; nullopt when missing or malformed
    // (reported once).
    static std::optional<std::string> MainServer();

    // Whether the default key and IV are present and well formed, reporting nothing: a value that
    // only the process reads is sealed under a key of its own without them, and the offline
    // edition never needs them.
    static bool HasDefaultKeyAndIV();
    // Whether every key that a request of this method and its reply need is present (the field key,
    // the default key and IV, and for GET_CACHEABLE the fixed request key); reports what is not.
    static bool ReadyFor(ENLACER_lib::RequestType method);

    // Reads the settings again and forgets what was reported (after tests change them).
    static void Reload();
    // Counts the reloads: a copy of a setting that a caller keeps is current while this is unchanged.
    static std::uint64_t Generation();
};

} // namespace KES
