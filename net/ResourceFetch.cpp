/*
 * Serves a resource lookup from a parked item, the disk cache or the server. The cache and server
 * paths both ask Comprobar_Si_se_esta_descargando_actualmente first, so a resource already on its
 * way is not queued or requested twice. Cached bytes join the same processing queue as downloaded
 * ones.
 */
#include "net/ResourceFetch.h"

#include "net/CachePlatform.h"
#include "net/CacheReader.h"
#include "net/ComunicateWithSever.h"
#include "net/DownloadQueue.h"
#include "net/DuplicateCheck.h"
#include "net/FrozenItems.h"
#include "net/ReplyState.h"
#include "net/ResourceInf.h"

namespace KES::ENLACER_lib {
namespace {

// The cached bytes as a processing record, as if they had just been downloaded.
std::shared_ptr<DESCARGA_EN_CURSO> CachedRecord(const FetchTask& TI, const std::shared_ptr<ResourceInf>& RI,
                                                const Recipiente& recipiente, ATLAS_Instruction Instruction,
                                                ENC_lib::Bytes bytes) {
    // CT is not set, so code that handles this request must check it. The cache origin is what
    // later keeps WriteDataCache from storing the same bytes again.
    auto DP = std::make_shared<DESCARGA_PENDIENTE>();
    DP->TI = TI;
    DP->RI = RI;
    DP->recipiente = recipiente;
    DP->Instruction = Instruction;
    auto DeC = std::make_shared<DESCARGA_EN_CURSO>(DP);
    DeC->DataOrigin = DeC_DatOrigin::cache;
    DeC->percent = 1;
    DeC->bytes = std::move(bytes);
    return DeC;
}

} // namespace

bool ServeFrozen(const std::string& itemId) {
    return ProcesarFreezed(itemId);
}

bool ServeFromCache(const FetchTask& TI, const std::shared_ptr<ResourceInf>& RI, const Recipiente& recipiente,
                    ATLAS_Instruction Instruction) {
    if (!CACHE_lib::SuitablePlatform()) return false;
    auto bytes = CACHE_lib::ReadDataCache(*RI);
    if (!bytes) return false;
    auto DeC = CachedRecord(TI, RI, recipiente, Instruction, std::move(*bytes));
    // If the resource is already on its way, the record just built is dropped. The result is still
    // true, so the caller does not go on to ask the server.
    if (Comprobar_Si_se_esta_descargando_actualmente(*RI, TI)) return true;
    Add_Procesamientos_Pendiente(DeC);
    return true;
}

bool ConnectionGivenUp() {
    return Replies().ConnectionGivenUp;
}

void RequestFromServer(const FetchTask& TI, const std::shared_ptr<ResourceInf>& RI, Recipiente recipiente,
                       ATLAS_Instruction Instruction) {
    if (Comprobar_Si_se_esta_descargando_actualmente(*RI, TI)) return;
    ComunicateWithSever(TI, Instruction, {}, RI, std::move(recipiente), false, nullptr,
                        RI->FreezeAfterDownload);
}

} // namespace KES::ENLACER_lib
