/*
 * Finds a resource by id and hands it to whoever waits for it. Buscar_RECURSO_O_DESCARGAR first
 * records the receiver, then tries one source after another and stops at the first that answers.
 * An item found in the registry, or a not-found marker, is delivered by listing it in
 * Resources_ReadyToLoad. Set_Resource_ReadyToLoad does that listing, keeping New_Resource_Counter
 * and newestSlot_ in step with the list.
 */
#include "core/GV_packs_RESOURCES.h"

#include "core/MEM_lib.h"
#include "core/PackAccess.h"
#include "net/GV_packs_OFFMODE.h"
#include "net/ResourceFetch.h"

#include <algorithm>

namespace KES::GV_packs {

void RESOURCES::Set_Resource_ReadyToLoad(const std::shared_ptr<ATLAS_OBJECT>& item) {
    if (!item) return;
    // The drain keeps the listed items packed in front of the counter, so the first free slot
    // is found from there without walking every listed item.
    std::size_t slot =
        std::min(static_cast<std::size_t>(std::max(New_Resource_Counter, 0)), Resources_ReadyToLoad.size());
    // A counter of 3 starts the search at slot 3. Occupied slots from there on are skipped, so a
    // counter that lags behind the list does not cause an item to be overwritten.
    while (slot < Resources_ReadyToLoad.size() && !IsFreeSlot(Resources_ReadyToLoad[slot]))
        ++slot;
    if (slot == Resources_ReadyToLoad.size()) MEM_lib::Grow_Builtin(Resources_ReadyToLoad);
    Resources_ReadyToLoad[slot] = item;
    newestSlot_ = slot;
    // Grows ahead of need: of 50 slots, storing at 46 already triggers it, since 46 + 4 reaches
    // 50.
    if (slot + 4 >= Resources_ReadyToLoad.size()) MEM_lib::Grow_Builtin(Resources_ReadyToLoad);
    ++New_Resource_Counter;
}

bool RESOURCES::Anadir_O_Actualizar_ITEM(const std::shared_ptr<ATLAS_OBJECT>& item, AtlasType t) {
    if (!item) return false;
    item->type = t;
    bool stored = false;
    // Keeping a registry copy is optional, the hand-over is not: a false result for a non-null
    // item speaks only of the registry, and the item is listed all the same.
    if (Pack::OFFMODE().KeepsInRegistry(Resources_ARRAY.size()))
        stored = Resources_ARRAY.Anadir_O_Actualizar_ObjArray(item, t);
    Set_Resource_ReadyToLoad(item);
    return stored;
}

std::shared_ptr<ATLAS_NOTFOUND> RESOURCES::MakeNotFound(const std::string& ID,
                                                        ENLACER_lib::ATLAS_Instruction Searched_Instruction,
                                                        const std::string& error_msg) {
    auto marker = std::make_shared<ATLAS_NOTFOUND>();
    marker->SetID(ID);
    marker->type = AtlasType::ATLAS_NOTFOUND;
    marker->Searched_Instruction = Searched_Instruction;
    marker->error_msg = error_msg;
    return marker;
}

std::shared_ptr<ATLAS_NOTFOUND>
RESOURCES::Anadir_UNFOUND_ITEM(const std::string& ID, ENLACER_lib::ATLAS_Instruction Searched_Instruction,
                               const std::string& error_msg) {
    auto marker = MakeNotFound(ID, Searched_Instruction, error_msg);
    Resources_ARRAY.Anadir_O_Actualizar_ObjArray(marker, AtlasType::ATLAS_NOTFOUND);
    Set_Resource_ReadyToLoad(marker);
    return marker;
}

std::shared_ptr<ATLAS_NOTFOUND>
RESOURCES::Set_UNFOUND_ReadyToLoad(const std::string& ID, ENLACER_lib::ATLAS_Instruction Searched_Instruction,
                                   const std::string& error_msg) {
    auto marker = MakeNotFound(ID, Searched_Instruction, error_msg);
    marker->TellReason = true;
    Set_Resource_ReadyToLoad(marker);
    return marker;
}

std::shared_ptr<ATLAS_OBJECT> RESOURCES::ListedLast(const std::string& id) const {
    if (newestSlot_ >= Resources_ReadyToLoad.size()) return nullptr;
    // The drain may have moved another item into the slot since: then nothing is taken.
    const auto& item = Resources_ReadyToLoad[newestSlot_];
    // Only the newest slot is examined, so an older listed copy of the id gives nullptr. A
    // not-found marker is refused because it carries the id without the record.
    if (item && !item->NULL_ && item->type != AtlasType::ATLAS_NOTFOUND && item->ID() == id) return item;
    return nullptr;
}

bool RESOURCES::IsCacheable(ENLACER_lib::ATLAS_Instruction Instruction) {
    const int number = static_cast<int>(Instruction);
    // Bit n of the mask stands for instruction n, so number 5 tests bit 5. The range test must
    // come first, because shifting by a negative number is undefined.
    return number >= 0 && number < 32 && ((kCacheableMask >> number) & 1u) != 0;
}

using ENLACER_lib::ATLAS_Instruction;
using ENLACER_lib::Recipiente;
using ENLACER_lib::ResourceInf;

// The lookup: registry, parked items, disk cache, offline edition, then the server.
void RESOURCES::Buscar_RECURSO_O_DESCARGAR(const TaskPtr& TI, std::shared_ptr<ResourceInf> RI,
                                           Recipiente recipiente, ATLAS_Instruction Instruction) {
    if (!RI || RI->ITEM_ID.empty()) return;
    const std::string id = RI->ITEM_ID;
    // Recorded before any source is tried, because the steps below can return early and their
    // answer reaches the receiver through the id.
    if (recipiente.has_value() || TI) RECIPIENTES_PENDIENTES.anadir_RECIPIENTE_PENDIENTE(TI, id, recipiente);

    auto handOver = [&](const std::shared_ptr<ATLAS_OBJECT>& item) {
        // The task gets the object at once; the receivers wait for the hand-over from the list.
        if (TI) TI->atlas_object = item;
        Set_Resource_ReadyToLoad(item);
    };
    // ForceDownload rejects the registry copy and the listed one, while parked items are tried
    // regardless of it.
    if (auto held = Resources_ARRAY.Find(id); held && !RI->ForceDownload) return handOver(held);
    if (ENLACER_lib::ServeFrozen(id)) return;
    if (IsCacheable(Instruction)) {
        // A record asked for again before it is handed over (both names of a structure name one
        // translation) is not read again: its listed copy's hand-over serves every receiver.
        if (auto listed = RI->ForceDownload ? nullptr : ListedLast(id)) return handOver(listed);
        if (ENLACER_lib::ServeFromCache(TI, RI, recipiente, Instruction)) return;
    }
    if (Pack::OFFMODE().offline) {
        Anadir_UNFOUND_ITEM(id, Instruction, std::string(OFFMODE::MissMessage));
        return;
    }
    // After the final give-up nothing is sent: the receivers hear of it at once.
    if (ENLACER_lib::ConnectionGivenUp()) {
        // Unlike the offline marker, this one is listed without entering the registry, so it
        // cannot answer a later lookup of the id from there.
        Set_UNFOUND_ReadyToLoad(id, Instruction, "Connection LOST");
        return;
    }
    // Moved only here, because the earlier steps still need the receiver.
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
    // Runs the same lookup, with an empty hash and true where the overload that takes a hash
    // passes false.
    auto RI = std::make_shared<ResourceInf>(item_id, "", true, ENLACER_lib::SourceServer::undefiend);
    Buscar_RECURSO_O_DESCARGAR(TI, std::move(RI), std::move(recipiente), Instruction);
}

} // namespace KES::GV_packs
