#include "net/BrokenPayload.h"

#include "core/GV_packs_ENLACER.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/PackAccess.h"
#include "net/CacheDeletion.h"
#include "net/ComunicateWithSever.h"
#include "net/GV_packs_OFFMODE.h"
#include "net/ReplyHelpers.h"
#include "net/ReplyState.h"
#include "net/TaskCompletion.h"
#include "platform/base/Log.h"

namespace KES::ENLACER_lib {

void Descarga_Rota(const DESCARGA_PENDIENTE& DP, DeC_DatOrigin origin, const std::string& reason) {
    const std::string id = DP.Key();
    if (origin == DeC_DatOrigin::cache && DP.RI) CACHE_lib::DeleteResource(*DP.RI);
    if (Pack::OFFMODE().offline) {
        platform::Log::error("Recurso roto en modo offline:  " + id + "   " + reason);
        FailTask(DP.TI, reason);
        Pack::RESOURCES().Anadir_UNFOUND_ITEM(id, DP.Instruction,
                                              std::string(GV_packs::OFFMODE::MissMessage));
        return;
    }
    auto& retried = Replies().BrokenPayloadRetried;
    const bool askAgain = !Replies().ConnectionGivenUp && !id.empty() && DP.RI && !retried.contains(id) &&
                          Pack::ENLACER().FindCT(DP.Instruction) != nullptr;
    if (!askAgain) {
        platform::Log::error("Recurso roto, la tarea falla:  " + id + "   " + reason);
        FailRequest(DP.TI, id, DP.Instruction, reason);
        return;
    }
    retried.insert(id);
    platform::Log::warning("Recurso roto, se pide de nuevo:  " + id + "   " + reason);
    auto fresh = std::make_shared<ResourceInf>(*DP.RI);
    fresh->ForceDownload = true;
    fresh->SourceServer = SourceServer::undefiend;
    ComunicateWithSever(DP.TI, DP.Instruction, {}, std::move(fresh), DP.recipiente, false, nullptr,
                        DP.FreezeUntilNeeded);
}

} // namespace KES::ENLACER_lib
