// The resource lookup of the resource pack: registry, parked items, disk cache, offline edition,
// then the server.
#include "core/GV_packs_RESOURCES.h"
#include "core/PackAccess.h"
#include "net/GV_packs_OFFMODE.h"
#include "net/ResourceFetch.h"

namespace KES::GV_packs {

using ENLACER_lib::ATLAS_Instruction;
using ENLACER_lib::Recipiente;
using ENLACER_lib::ResourceInf;

void RESOURCES::Buscar_RECURSO_O_DESCARGAR(const TaskPtr& TI, std::shared_ptr<ResourceInf> RI,
                                           Recipiente recipiente, ATLAS_Instruction Instruction) {
    if (!RI || RI->ITEM_ID.empty()) return;
    const std::string id = RI->ITEM_ID;
    if (recipiente.has_value() || TI) RECIPIENTES_PENDIENTES.anadir_RECIPIENTE_PENDIENTE(TI, id, recipiente);

    if (auto held = Resources_ARRAY.Find(id); held && !RI->ForceDownload) {
        if (TI) TI->atlas_object = held;
        Set_Resource_ReadyToLoad(held);
        return;
    }
    if (ENLACER_lib::ServeFrozen(id)) return;
    if (IsCacheable(Instruction) && ENLACER_lib::ServeFromCache(TI, RI, recipiente, Instruction)) return;
    if (Pack::OFFMODE().offline) {
        Anadir_UNFOUND_ITEM(id, Instruction, std::string(OFFMODE::MissMessage));
        return;
    }
    // After the final give-up nothing is sent: the receivers hear of it at once.
    if (ENLACER_lib::ConnectionGivenUp()) {
        Set_UNFOUND_ReadyToLoad(id, Instruction, "Connection LOST");
        return;
    }
    ENLACER_lib::RequestFromServer(TI, RI, std::move(recipiente), Instruction);
}

void RESOURCES::Buscar_RECURSO_O_DESCARGAR(const TaskPtr& TI, const std::string& item_id,
                                           Recipiente recipiente, ATLAS_Instruction Instruction) {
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
    auto RI = std::make_shared<ResourceInf>(item_id, "", true, ENLACER_lib::SourceServer::undefiend);
    Buscar_RECURSO_O_DESCARGAR(TI, std::move(RI), std::move(recipiente), Instruction);
}

} // namespace KES::GV_packs
