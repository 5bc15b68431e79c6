#pragma once
// Faults on demand: a good reply turned into one of the broken forms a server or a proxy can give.
#include "peer/PeerExchange.h"
#include "peer/PeerKeys.h"

#include <chrono>
#include <string>
#include <string_view>

namespace atlas::peer {

enum class Fault {
    none,
    delay,         // the reply comes late (the loopback server waits; the fake transport ignores it)
    emptyBody,     // HTTP 200 with no body
    blankStart,    // twenty spaces before the reply
    htmlPage,      // an upper-case HTML error page
    doctypePage,   // a page that starts with a doctype
    lowercaseHtml, // a lower-case html page without doctype
    notKedata,     // plain text that is no reply
    badBase64,     // the reply as Base64 with a character broken after the first 20
    tipoTooEarly,  // "<KEDATA><Tipo>", the type at index 8
    wrongType,     // a reply type that answers no usual request
    unknownType,   // a type outside the fifteen
    http404,       // HTTP 404 with an empty body
    truncated,     // the body cut in the middle (a dropped connection)
};

// The name of a fault for test messages. Never fails.
const char* faultName(Fault fault);
// `good` with `fault` applied; `delay` is used by Fault::delay. Never fails.
PeerReply applyFault(Fault fault, PeerReply good,
                     std::chrono::milliseconds delay = std::chrono::milliseconds(0));
// The broken body of a fault that changes the body (the reply text of `good` is kept where the
// fault needs it). Never fails.
std::string faultyBody(Fault fault, std::string_view good);

} // namespace atlas::peer
