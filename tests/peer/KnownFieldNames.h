#pragma once
// The clear names a request field may have: every parameter name of the request types, and the
// fields the sender adds by itself. The server finds a protected name by trying each of them.
#include <string>
#include <vector>

namespace atlas::peer {

// In no particular order, each once. Never fails.
const std::vector<std::string>& knownFieldNames();

} // namespace atlas::peer
