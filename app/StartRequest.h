#pragma once
// One server request sent at start (--request), for trying a server from the command line: it
// goes out once the request-type table is built, and how it ended is logged.
#include "platform/base/Result.h"

#include <string>

namespace atlas {

struct StartRequestSpec {
    std::string operation; // an operation name of the request-type table
    std::string itemId;    // the resource id, may be empty
};

// "NAME" or "NAME=ID"; fails for an unknown operation name.
platform::Result<StartRequestSpec> ParseStartRequest(const std::string& text);
// Starts the request's routine on the network host; logs an error when there is none.
void StartRequest(const StartRequestSpec& order);

} // namespace atlas
