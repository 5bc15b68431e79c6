#pragma once
// One server request sent at start (--request), for trying a server from the command line: it
// goes out once the request-type table is built, and how it ended is logged.
#include <optional>
#include <string>

namespace atlas {

struct StartRequestSpec {
    std::string operation; // an operation name of the request-type table
    std::string itemId;    // the resource id, may be empty
};

// "NAME" or "NAME=ID"; nullopt (and `error` set) for an unknown operation name.
std::optional<StartRequestSpec> ParseStartRequest(const std::string& text, std::string& error);
// Starts the request's routine on the network host; logs an error when there is none.
void StartRequest(const StartRequestSpec& order);

} // namespace atlas
