#pragma once
// Picking the asset server in use: every listed server is speed-tested at once, then the one
// with the best ping and error count is chosen (on equal values the earlier pick stays).
#include "net/AssetServer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <cstddef>
#include <string>
#include <vector>

namespace KES::ENLACER_lib {

// The index of the server to use after the tests, starting from the one whose domain is
// `current` (the last such, else 0): pass 1 lower ping and fewer errors among servers that
// answered; pass 2, only when pass 1 changed nothing, fewer errors on another domain; pass 3,
// unless pass 2 changed the pick, lower ping. 0 for an empty list.
std::size_t PickAssetServer(const std::vector<AssetServer>& servers, const std::string& current);
// The pick as a routine on `MB` (which also runs the tests). No server: logged, nothing changes;
// one: taken as is, untested. With more, sets GV.ENLACER.assetsserver, stores it under
// "PreferedAssetServer" and logs the pick. A list replaced while the tests ran ends the pick
// without a change (the new list gets its own pick).
platform::Routine ChooseAssetServer(platform::Component* MB);

} // namespace KES::ENLACER_lib
