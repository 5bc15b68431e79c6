#pragma once
// A composition document loaded from a file at start (--composition), as the start-up does with
// the last scene it kept: its records come from the cache or the servers as usual.
#include <string>

namespace atlas {

// Starts the load of the document in `path` into the scene (which is started first). False,
// with the reason logged, when the file cannot be read or is not XML.
bool StartComposition(const std::string& path);

} // namespace atlas
