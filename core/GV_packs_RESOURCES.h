#pragma once
// The resource pack: the registry of downloaded records, the receivers waiting for items and the
// list of items ready to be handed to them, with the lookup that every caller asks through.
#include "core/AtlasNotFound.h"
#include "core/AtlasObjArray.h"
#include "core/RecipientesPendientes.h"
#include "core/TaskItem.h"
#include "net/AtlasInstruction.h"
#include "net/Recipiente.h"
#include "net/ResourceInf.h"

#include <memory>
#include <string>
#include <vector>

namespace KES::GV_packs {

struct RESOURCES {
    using TaskPtr = std::shared_ptr<TASK_lib::TASK_ITEM>;
    static constexpr std::size_t kReadyToLoadSlots = 1000;
    // The operations whose replies may come from the disk cache, as bits over their numbers.
    static constexpr unsigned kCacheableMask = 0x1abe;

    ATLAS_ObjArray Resources_ARRAY;
    RECIPIENTES_PENDIENTES_mainclass RECIPIENTES_PENDIENTES;
    int New_Resource_Counter = 0;
    std::vector<std::shared_ptr<ATLAS_OBJECT>> Resources_ReadyToLoad =
        std::vector<std::shared_ptr<ATLAS_OBJECT>>(kReadyToLoadSlots);

    // The lookup: registry, then disk cache, then (offline: a not-found marker) the server. The
    // receiver waits among the pending receivers; `TI` completes when the item is handed over.
    // Nothing for an empty item id. A task item given without a receiver still gets an entry
    // (with no receiver), so that it completes. Never fails towards the caller.
    void Buscar_RECURSO_O_DESCARGAR(const TaskPtr& TI, std::shared_ptr<ENLACER_lib::ResourceInf> RI,
                                    ENLACER_lib::Recipiente recipiente,
                                    ENLACER_lib::ATLAS_Instruction Instruction);
    // The same for `item_id`: empty data hash, not forced, server not chosen.
    void Buscar_RECURSO_O_DESCARGAR(const TaskPtr& TI, const std::string& item_id,
                                    ENLACER_lib::Recipiente recipiente,
                                    ENLACER_lib::ATLAS_Instruction Instruction);
    // The same with the given data hash.
    void Buscar_RECURSO_O_DESCARGAR(const TaskPtr& TI, const std::string& item_id,
                                    const std::string& DataHash, ENLACER_lib::Recipiente recipiente,
                                    ENLACER_lib::ATLAS_Instruction Instruction);
    // The same with a forced download: a registered copy is not used.
    void DESCARGAR_RECURSO(const TaskPtr& TI, const std::string& item_id, ENLACER_lib::Recipiente recipiente,
                           ENLACER_lib::ATLAS_Instruction Instruction);

    // Puts `item` in the first free slot after the listed items of the ready-to-load list
    // (doubling it when one of the last four is used) and counts it. Nothing for no item.
    void Set_Resource_ReadyToLoad(const std::shared_ptr<ATLAS_OBJECT>& item);
    // Sets the type tag, registers the item (offline: only while the registry holds fewer than
    // ten) and lists it as ready to load in every case. Returns whether it was registered.
    bool Anadir_O_Actualizar_ITEM(const std::shared_ptr<ATLAS_OBJECT>& item, AtlasType t);
    // Registers a not-found marker for `ID` (no offline limit) and lists it as ready to load.
    std::shared_ptr<ATLAS_NOTFOUND> Anadir_UNFOUND_ITEM(const std::string& ID,
                                                        ENLACER_lib::ATLAS_Instruction Searched_Instruction,
                                                        const std::string& error_msg);
    // Lists a not-found marker as ready to load without registering it, so that the receivers of
    // an item that failed for now are served (told `error_msg`) and a later lookup asks again.
    std::shared_ptr<ATLAS_NOTFOUND>
    Set_UNFOUND_ReadyToLoad(const std::string& ID, ENLACER_lib::ATLAS_Instruction Searched_Instruction,
                            const std::string& error_msg);
    // Whether replies to `Instruction` may be served from the disk cache.
    static bool IsCacheable(ENLACER_lib::ATLAS_Instruction Instruction);

  private:
    // The item listed last, when it is still listed in its slot and has this id (a miss marker
    // never), else nullptr. Handing one over does not use it up, so it serves a lookup of its
    // id as a registered one would.
    std::shared_ptr<ATLAS_OBJECT> ListedLast(const std::string& id) const;
    std::size_t newestSlot_ = static_cast<std::size_t>(-1);
    static std::shared_ptr<ATLAS_NOTFOUND> MakeNotFound(const std::string& ID,
                                                        ENLACER_lib::ATLAS_Instruction Searched_Instruction,
                                                        const std::string& error_msg);
};

} // namespace KES::GV_packs
