#pragma once
// The server side of request reading: splits a query or form body, takes the request key, and
// turns every protected field back into its clear name and value with the shared test keys.
// Written from the wire format alone, so it checks the client rather than mirrors it.
#include "peer/DecodedRequest.h"
#include "peer/PeerExchange.h"
#include "peer/PeerKeys.h"

#include <string>
#include <string_view>
#include <vector>

namespace atlas::peer {

class ProtocolCodec {
  public:
    // Reads "name=value&...&RKey=..&EncV2=1&token&" (a GET query or a URL-encoded form body).
    // Known names are knownFieldNames() plus `extraNames`. Never fails: what cannot be read is
    // listed in `problems`.
    static DecodedRequest decodeFields(std::string_view encoded, const PeerKeys& keys,
                                       const std::vector<std::string>& extraNames = {});
    // A GET reads its query, a POST its body; as decodeFields.
    static DecodedRequest decode(const PeerRequest& request, const PeerKeys& keys,
                                 const std::vector<std::string>& extraNames = {});

    // The 8 characters a field of that name carries under that request key. Never fails.
    static std::string protectedName(std::string_view name, std::string_view rkey);
    // "+" becomes a space and "%" with two hex digits (either case) that byte; anything else stays.
    static std::string unescape(std::string_view text);
};

} // namespace atlas::peer
