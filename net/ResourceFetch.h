#pragma once
// What the resource lookup asks of the server link, step by step: a parked item, the disk
// cache, the state of the connection, the request itself.
#include "net/AtlasInstruction.h"
#include "net/Recipiente.h"

#include <memory>
#include <string>

namespace KES::TASK_lib {
class TASK_ITEM;
}

namespace KES::ENLACER_lib {

class ResourceInf;

using FetchTask = std::shared_ptr<TASK_lib::TASK_ITEM>;

// Hands a parked (frozen) package item with this id to reply processing; false when none is
// parked. Never fails.
bool ServeFrozen(const std::string& itemId);

// When the disk cache holds the resource (on a platform that caches), hands its bytes to reply
// processing as if just downloaded, unless the same resource is already on its way; true in
// both cases. False when the cache has nothing for it. Never fails.
bool ServeFromCache(const FetchTask& TI, const std::shared_ptr<ResourceInf>& RI, const Recipiente& recipiente,
                    ATLAS_Instruction Instruction);

// True after the final give-up of the connection: nothing is sent any more.
bool ConnectionGivenUp();

// Asks the server for the resource, unless the same resource is already on its way. Never fails.
void RequestFromServer(const FetchTask& TI, const std::shared_ptr<ResourceInf>& RI, Recipiente recipiente,
                       ATLAS_Instruction Instruction);

} // namespace KES::ENLACER_lib
