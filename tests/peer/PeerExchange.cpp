/*
 * Looks up a request header by walking the stored pairs in order and comparing names without
 * regard to letter case.
 */
#include "peer/PeerExchange.h"

#include <algorithm>
#include <cctype>

namespace atlas::peer {

std::string PeerRequest::header(std::string_view name) const {
    auto same = [&](const std::string& candidate) {
        // Sizes are compared first because std::equal would otherwise read past the end of a
        // shorter name.
        return candidate.size() == name.size() &&
               std::equal(candidate.begin(), candidate.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (const auto& [key, value] : headers)
        if (same(key)) return value;
    return {};
}

} // namespace atlas::peer
