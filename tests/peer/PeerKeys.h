#pragma once
// The keys the server scripts share with the client, read from the same run settings that the
// client reads (tests install their test values there).
#include <string>

namespace atlas::peer {

struct PeerKeys {
    std::string fieldKey;     // 32 characters; its first 16 protect the fields
    std::string defaultKey;   // 16 characters: the reply encryption
    std::string defaultIV;    // 16 characters: used with every key
    std::string cacheableKey; // 16 characters: the fixed request key of cacheable requests

    // The current settings; a missing one reads as "". Never fails.
    static PeerKeys fromRunConfig();
    // Whether the field key, default key and IV are all present.
    bool complete() const { return !fieldKey.empty() && !defaultKey.empty() && !defaultIV.empty(); }
};

} // namespace atlas::peer
