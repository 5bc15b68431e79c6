/*
 * Turns a status reply into the outcome of its request. The code is looked up in the status table,
 * which says whether the task item fails and which effect follows. ReportsFailure gives the
 * verdict alone and uses the same lookup, so it agrees with the handler.
 */
#include "net/ServerResponse.h"

#include "core/GV_packs_RESOURCES.h"
#include "core/PackAccess.h"
#include "net/StatusCodes.h"
#include "platform/base/Log.h"

namespace KES::ENLACER_lib {
namespace {

// Expects `TI` to hold the resource id already. `DP` may be null; the instruction is then
// `undefined`.
void ApplyEffect(const StatusCode& status, const DESCARGA_PENDIENTE* DP, const TASK_lib::TASK_ITEM& TI,
                 const std::string& itemId) {
    const ATLAS_Instruction instruction = DP ? DP->Instruction : ATLAS_Instruction::undefined;
    switch (status.effect) {
    case StatusEffect::logResourceIdError:
        // MayLogReplyText decides whether the server's own text may enter the log; otherwise a
        // fixed word stands in for it.
        platform::Log::error(MayLogReplyText(DP) ? TI.resource_id : std::string("DataBaseERROR"));
        break;
    case StatusEffect::fileUnfound:
        platform::Log::warning("ARCHIVO NO ENCONTRADO   " + InstructionName(instruction) + "    R: " +
                               (DP ? DP->recipiente.Describe() : std::string("none")) + "  F:" + itemId);
        Pack::RESOURCES().Anadir_UNFOUND_ITEM(itemId, instruction, std::string(status.code));
        break;
    case StatusEffect::notFoundMarker:
        Pack::RESOURCES().Anadir_UNFOUND_ITEM(itemId, instruction, std::string(status.code));
        break;
    case StatusEffect::logCode:
        platform::Log::message(std::string(status.code));
        break;
    case StatusEffect::none:
        break;
    }
}

// pugixml returns a null node for a missing child, so the chain needs no checks in between.
pugi::xml_node Respuesta(const pugi::xml_document& doc) {
    return doc.document_element().child("COMPONENTES_PREDEFINIDOS").child("RESPUESTA");
}

} // namespace

bool ReportsFailure(const pugi::xml_document& doc) {
    const auto respuesta = Respuesta(doc);
    const auto* status = FindStatusCode(respuesta.text().get());
    return !respuesta || (status && status->error);
}

void Deserializar_ServerRESPONSE(const pugi::xml_document& doc, const PPPtr& PP) {
    const auto* DP = PP ? RequestOf(*PP) : nullptr;
    const std::string itemId = PP ? ItemIdOf(*PP) : std::string();
    const auto values = doc.document_element().child("COMPONENTES_PREDEFINIDOS");
    const auto respuesta = Respuesta(doc);
    // The throwaway item lets the steps below write without null checks; it is not marked ready at
    // the end.
    auto TI = DP && DP->TI ? DP->TI : std::make_shared<TASK_lib::TASK_ITEM>("", "");
    const std::string code = respuesta.text().get();
    TI->server_msg = code;
    TI->resource_id = values.child("RESOURCE_ID").text().get();
    if (!respuesta) {
        platform::Log::error("ServerRESPONSE without RESPUESTA:  " + itemId);
        TI->error = true;
    } else {
        platform::Log::message("ServerRESPONSE  " + code);
        const auto* status = FindStatusCode(code);
        // The error is only set here, not cleared: "ItemUNMOVED" sets it, "ItemMOVED" leaves it as
        // it was.
        if (status && status->error) TI->error = true;
        if (status) ApplyEffect(*status, DP, *TI, itemId);
        if (!status) platform::Log::warning("ServerRESPONSE: unknown code, counted as success:  " + code);
    }
    // Comes after the fields and the effect, so whoever waits for the item finds them complete.
    // The reset follows because `DP` was obtained through the entry.
    if (DP && DP->TI) TI->Set_ITEM_Ready();
    if (PP && PP->Data) PP->Data->Reset();
}

} // namespace KES::ENLACER_lib
