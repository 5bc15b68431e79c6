/*
 * Decides whether an item whose data turned out broken can be requested again. Online it readies
 * the record and returns true; offline it fails the task, notes the item as unfound and returns
 * false.
 */
#include "net/BrokenPayload.h"

#include "core/GV_packs_ENLACER.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/PackAccess.h"
#include "net/CacheDeletion.h"
#include "net/GV_packs_OFFMODE.h"
#include "net/ServerChoice.h"
#include "net/TaskCompletion.h"
#include "platform/base/Log.h"

namespace KES::ENLACER_lib {

bool PrepareBrokenItemRetry(DESCARGA_PENDIENTE& DP, DeC_DatOrigin origin, const std::string& reason) {
    // Done before the offline check, so the broken copy leaves the cache in both cases.
    if (origin == DeC_DatOrigin::cache && DP.RI) CACHE_lib::DeleteResource(*DP.RI);
    if (Pack::OFFMODE().offline) {
        const std::string id = DP.Key();
        platform::Log::error("Broken resource in offline mode:  " + id + "   " + reason);
        FailTask(DP.TI, reason);
        Pack::RESOURCES().Anadir_UNFOUND_ITEM(id, DP.Instruction,
                                              std::string(GV_packs::OFFMODE::MissMessage));
        return false;
    }
    // CT comes first because the server choice takes it; a server already set is kept.
    if (!DP.CT) DP.CT = Pack::ENLACER().FindCT(DP.Instruction);
    if (DP.RI && DP.RI->SourceServer == SourceServer::undefiend)
        DP.RI->SourceServer = Choose_Server(DP.CT, DP.RI->ITEM_ID);
    return true;
}

} // namespace KES::ENLACER_lib
