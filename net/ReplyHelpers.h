#pragma once
// Small pieces shared by reply processing: the request of an entry, completion of its task item
// on a failure, registering what a reply built, and log-safe cuts of reply text.
#include "core/AtlasObject.h"
#include "core/TaskItem.h"
#include "net/DownloadRecords.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Component;
}

namespace KES::ENLACER_lib {

using PPPtr = std::shared_ptr<ATLAS_PendienteDeProcesamiento>;

// The request of an entry, or nullptr. Never fails.
DESCARGA_PENDIENTE* RequestOf(const ATLAS_PendienteDeProcesamiento& PP);
// The item id of the entry's request ("" without one). Never fails.
std::string ItemIdOf(const ATLAS_PendienteDeProcesamiento& PP);
// Whether reply text of this request may be written to the log: not for the sign-in, nor for
// any request that carries credentials (the reply may hold a session id). Never fails.
bool MayLogReplyText(const DESCARGA_PENDIENTE* DP);
// The first `count` characters (code points) of UTF-8 text. Never fails.
std::string FirstCharacters(std::string_view text, std::size_t count);
// The network host on which reply routines run, or nullptr. Never fails.
platform::Component* NetHost();

// Completes the entry's task item (for a package, every sub-request's) with `error` and
// `reason`, and for resource downloads serves the receivers waiting for the item with a
// not-found marker (not registered, so a later lookup asks again). Resets the transfer record.
// Never fails.
void FailItem(const ATLAS_PendienteDeProcesamiento& PP, const std::string& reason);
// The same for a request and its sub-requests. Never fails.
void FailRequestTree(const DESCARGA_PENDIENTE& DP, const std::string& reason);
// The same for a request that is not an entry (a sub-request of a package, a retried request).
void FailRequest(const std::shared_ptr<TASK_lib::TASK_ITEM>& TI, const std::string& itemId,
                 ATLAS_Instruction instruction, const std::string& reason);
// Registers a record that a reply built (see GV_packs::RESOURCES::Anadir_O_Actualizar_ITEM).
void RegisterRecord(const std::shared_ptr<ATLAS_OBJECT>& record, AtlasType type);

} // namespace KES::ENLACER_lib
