#pragma once
// The developer form reached from the command line (--set) and from input scripts ("set", "run").
#include "platform/input/InputScript.h"

#include <string>
#include <vector>

namespace atlas {

// Applies each "C.field=value" in order; each refused one is one error line. Returns how many
// were applied.
int ApplyDeveloperSets(const std::vector<std::string>& sets);
// Carries out one scripted "set" or "run" line, logging the outcome.
void RunDeveloperCommand(const platform::ScriptEvent& event);

} // namespace atlas
