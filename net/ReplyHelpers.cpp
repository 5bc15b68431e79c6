/*
 * Gives reply processing null-tolerant access to an entry's request and one common way to fail it.
 * FailItem fails the whole request tree through FailRequestTree, which calls FailRequest for the
 * request and then for each sub-request, and only then resets the record. The pointer from
 * RequestOf is borrowed from the entry's data and must not be used after that reset.
 */
#include "net/ReplyHelpers.h"

#include "core/GV_packs_ENLACER.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/PackAccess.h"
#include "net/TaskCompletion.h"
#include "platform/base/Log.h"

namespace KES::ENLACER_lib {

DESCARGA_PENDIENTE* RequestOf(const ATLAS_PendienteDeProcesamiento& PP) {
    return PP.Data ? PP.Data->DP.get() : nullptr;
}

std::string ItemIdOf(const ATLAS_PendienteDeProcesamiento& PP) {
    const auto* DP = RequestOf(PP);
    return DP ? DP->Key() : std::string();
}

bool MayLogReplyText(const DESCARGA_PENDIENTE* DP) {
    if (!DP) return true;
    switch (DP->Instruction) {
    // The sign-in and the account operations carry user names, e-mail addresses and sessions.
    case ATLAS_Instruction::CheckLOGIN2:
    case ATLAS_Instruction::RegisterREGISTERNAME:
    case ATLAS_Instruction::RegisterSEND_ACTIVATIONCODE:
    case ATLAS_Instruction::RegisterACTIVATE_ACTIVATIONCODE:
    case ATLAS_Instruction::RegisterSEND_ACCOUNT_INFORMATION_BY_NAME:
    case ATLAS_Instruction::RegisterSEND_ACCOUNT_INFORMATION_BY_EMAIL:
    case ATLAS_Instruction::RegisterCHANGE_PASSWORD:
        return false;
    default:
        break;
    }
    // A request without a CT row counts as carrying no credentials.
    return !DP->CT || DP->CT->Credentials == CredsType::N;
}

std::string FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        // UTF-8 continuation bytes have the form 10xxxxxx and do not start a character. For "añb"
        // (61 C3 B1 62) and count 2, the loop stops at 62, the third start, and returns the three
        // bytes of "añ".
        const bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (starts && seen++ == count) break;
    }
    return std::string(text.substr(0, at));
}

platform::Component* NetHost() {
    return Pack::ENLACER().DownloaderMH.get();
}

void FailRequest(const std::shared_ptr<TASK_lib::TASK_ITEM>& TI, const std::string& itemId,
                 ATLAS_Instruction instruction, const std::string& reason) {
    FailTask(TI, reason);
    // An empty id means there is no resource to mark; the task has been failed all the same.
    if (!itemId.empty() && GV_packs::RESOURCES::IsCacheable(instruction))
        Pack::RESOURCES().Set_UNFOUND_ReadyToLoad(itemId, instruction, reason);
}

void FailRequestTree(const DESCARGA_PENDIENTE& DP, const std::string& reason) {
    // A package is not itself a resource, so it passes no id; its items are marked one by one
    // below.
    FailRequest(DP.TI, DP.MultiPACK ? std::string() : DP.Key(), DP.Instruction, reason);
    if (!DP.SubPaquetes) return;
    for (const auto& sub : DP.SubPaquetes->Snapshot())
        if (sub) FailRequest(sub->TI, sub->RI ? sub->RI->ITEM_ID : std::string(), sub->Instruction, reason);
}

void FailItem(const ATLAS_PendienteDeProcesamiento& PP, const std::string& reason) {
    if (const auto* DP = RequestOf(PP)) FailRequestTree(*DP, reason);
    // Last, because DP belongs to this record.
    if (PP.Data) PP.Data->Reset();
}

void RegisterRecord(const std::shared_ptr<ATLAS_OBJECT>& record, AtlasType type) {
    if (!record) return;
    Pack::RESOURCES().Anadir_O_Actualizar_ITEM(record, type);
}

} // namespace KES::ENLACER_lib
