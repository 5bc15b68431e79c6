#pragma once
// The command line of the atlas.
#include "app/StartRequest.h"
#include "platform/base/Result.h"

#include <optional>
#include <string>
#include <vector>

namespace atlas {

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::string screenshot;
    std::string inputScript;
    std::string dataDir;
    std::string config;
    bool offline = false;
    bool buildOfflinePack = false;
    bool fixedStep = false;
    bool verbose = false;
    std::optional<StartRequestSpec> request; // --request, its operation name checked
    std::string composition;                 // a composition document to load at start
    bool help = false;
    std::vector<std::string> sets; // developer form: "C.field=value", applied in order
    std::string image2d;           // a picture id shown as a 2D image plane at start
};

// Parses the arguments after the program name; a bad argument fails with the reason.
platform::Result<Options> ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

} // namespace atlas
