// The resource lookup of the resource pack: registry, parked items, disk cache, offline edition,
// then the server.
#include "core/GV_packs_RESOURCES.h"
#include "core/PackAccess.h"
#include "net/CachePlatform.h"
#include "net/CacheReader.h"
#include "net/ComunicateWithSever.h"
#include "net/DownloadQueue.h"
#include "net/DuplicateCheck.h"
#include "net/FrozenItems.h"
#include "net/GV_packs_OFFMODE.h"
#include "net/ReplyState.h"

namespace KES::GV_packs {
namespace {

using ENLACER_lib::ATLAS_Instruction;
using ENLACER_lib::Recipiente;
using ENLACER_lib::ResourceInf;

// The cached bytes as a processing record, as if they had just been downloaded.
std::shared_ptr<ENLACER_lib::DESCARGA_EN_CURSO>
CachedRecord(const RESOURCES::TaskPtr& TI, const std::shared_ptr<ResourceInf>& RI,
             const Recipiente& recipiente, ATLAS_Instruction Instruction, ENC_lib::Bytes bytes) {
    auto DP = std::make_shared<ENLACER_lib::DESCARGA_PENDIENTE>();
    DP->TI = TI;
    DP->RI = RI;
    DP->recipiente = recipiente;
    DP->Instruction = Instruction;
    auto DeC = std::make_shared<ENLACER_lib::DESCARGA_EN_CURSO>(DP);
    // The origin is what sets this record apart from one filled by a real download; the bytes are
    // moved in, so the caller's buffer is given up.
    DeC->DataOrigin = ENLACER_lib::DeC_DatOrigin::cache;
    DeC->percent = 1;
    DeC->bytes = std::move(bytes);
    return DeC;
}

} // namespace

void RESOURCES::Buscar_RECURSO_O_DESCARGAR(const TaskPtr& TI, std::shared_ptr<ResourceInf> RI,
                                           Recipiente recipiente, ATLAS_Instruction Instruction) {
    // Returns before anything is queued, so nobody is told. An empty id must not get further: the
    // queue would give it a generated one, and the receiver would wait for an id that was not
    // asked for.
    if (!RI || RI->ITEM_ID.empty()) return;
    const std::string id = RI->ITEM_ID;
    // Queued before any source is tried, so that a source that answers at once already finds the
    // receiver waiting. With neither a receiver nor a task there is nobody to tell, and the call
    // only starts the lookup.
    if (recipiente.has_value() || TI) RECIPIENTES_PENDIENTES.anadir_RECIPIENTE_PENDIENTE(TI, id, recipiente);

    // With ForceDownload a held item is passed over and the lookup goes on to the steps below.
    if (auto held = Resources_ARRAY.Find(id); held && !RI->ForceDownload) {
        if (TI) TI->atlas_object = held;
        Set_Resource_ReadyToLoad(held);
        return;
    }
    if (ENLACER_lib::ProcesarFreezed(id)) return;
    if (CACHE_lib::SuitablePlatform() && IsCacheable(Instruction)) {
        // A cache miss is no failure: without bytes the lookup falls through to the offline test
        // and the server.
        if (auto bytes = CACHE_lib::ReadDataCache(*RI)) {
            auto DeC = CachedRecord(TI, RI, recipiente, Instruction, std::move(*bytes));
            // When this check reports true, the record just built is dropped and no second
            // processing is added for the same resource.
            if (ENLACER_lib::Comprobar_Si_se_esta_descargando_actualmente(*RI, TI)) return;
            ENLACER_lib::Add_Procesamientos_Pendiente(DeC);
            return;
        }
    }
    // Comes after the local sources, so the offline edition reports as unfound only what none of
    // them could supply.
    if (Pack::OFFMODE().offline) {
        Anadir_UNFOUND_ITEM(id, Instruction, std::string(OFFMODE::MissMessage));
        return;
    }
    // After the final give-up nothing is sent: the receivers hear of it at once.
    if (ENLACER_lib::Replies().ConnectionGivenUp) {
        Set_UNFOUND_ReadyToLoad(id, Instruction, "Connection LOST");
        return;
    }
    // Asked again just before sending, so that a resource already under way is not requested
    // twice; the receiver queued above stays in the queue.
    if (ENLACER_lib::Comprobar_Si_se_esta_descargando_actualmente(*RI, TI)) return;
    // This is the last use of `recipiente`, so it can be moved; the queue and the cached record
    // were given copies.
    ENLACER_lib::ComunicateWithSever(TI, Instruction, {}, RI, std::move(recipiente), false, nullptr,
                                     RI->FreezeAfterDownload);
}

void RESOURCES::Buscar_RECURSO_O_DESCARGAR(const TaskPtr& TI, const std::string& item_id,
                                           Recipiente recipiente, ATLAS_Instruction Instruction) {
    // Wraps the bare id in a fresh ResourceInf, so this call shares no request data with others.
    Buscar_RECURSO_O_DESCARGAR(TI, std::make_shared<ResourceInf>(item_id), std::move(recipiente),
                               Instruction);
}

void RESOURCES::Buscar_RECURSO_O_DESCARGAR(const TaskPtr& TI, const std::string& item_id,
                                           const std::string& DataHash, Recipiente recipiente,
                                           ATLAS_Instruction Instruction) {
    auto RI = std::make_shared<ResourceInf>(item_id, DataHash, false, ENLACER_lib::SourceServer::undefiend);
    Buscar_RECURSO_O_DESCARGAR(TI, std::move(RI), std::move(recipiente), Instruction);
}

void RESOURCES::DESCARGAR_RECURSO(const TaskPtr& TI, const std::string& item_id, Recipiente recipiente,
                                  ATLAS_Instruction Instruction) {
    // Passes an empty hash, and true where the overload with a hash passes false. The rest is the
    // common lookup, queueing of the receiver included.
    auto RI = std::make_shared<ResourceInf>(item_id, "", true, ENLACER_lib::SourceServer::undefiend);
    Buscar_RECURSO_O_DESCARGAR(TI, std::move(RI), std::move(recipiente), Instruction);
}

} // namespace KES::GV_packs
