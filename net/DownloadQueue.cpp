/*
 * Keeps the tables of pending, running and processing entries in the network pack, together with a
 * counter for each. Adding raises a counter only when the entry really was listed, and removing
 * lowers it only when the entry was found, so table and counter stay in step even if a removal is
 * repeated. Entries are looked up by key first and by identity second, because a reset request
 * loses the key it was listed under. Requests of a packaged type go to the package builder instead
 * of being listed here directly.
 */
#include "net/DownloadQueue.h"

#include "core/EncUniqueName.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "net/PackageBuilder.h"
#include "net/ServerChoice.h"
#include "net/TaskCompletion.h"
#include "platform/base/Log.h"

namespace KES::ENLACER_lib {
namespace {

GV_packs::ENLACER& Net() {
    return Pack::ENLACER();
}

// The key under which `value` is listed in `table`: the expected one when it holds `value`,
// else found by identity (a request may have been reset since it was listed).
template <class Table, class V>
std::optional<std::string> ListedKey(const Table& table, const std::string& expected, const V& value) {
    // Finding the key is not enough: another entry may be listed under it, and removing that one
    // would lose the wrong request.
    if (const auto* held = table.Find(expected); held && *held == value) return expected;
    std::optional<std::string> key;
    // Visits the whole table but keeps the first match; no match leaves the result empty.
    table.ForEach([&](const std::string& k, const V& v) {
        if (!key && v == value) key = k;
    });
    return key;
}

std::string KeyOf(const std::shared_ptr<DESCARGA_EN_CURSO>& Data) {
    return Data && Data->DP ? Data->DP->Key() : "";
}

// A second request under a listed key: the newer values win, and its task waits on the listed one.
std::shared_ptr<DESCARGA_PENDIENTE> MergeIntoListed(const std::shared_ptr<DESCARGA_PENDIENTE>& listed,
                                                    const std::shared_ptr<DESCARGA_PENDIENTE>& DP) {
    platform::Log::warning("DESCARGA_PENDIENTE already queued, updated:  " + DP->Key());
    // The listed request keeps its own instruction and row; only the values, descriptor and
    // recipient are replaced.
    listed->ParamFieldsValues = DP->ParamFieldsValues;
    listed->RI = DP->RI;
    listed->recipiente = DP->recipiente;
    // Two different tasks are chained, so the second is attached to the first. If both requests
    // share one task item nothing is added, which keeps a task from waiting on itself.
    if (listed->TI && DP->TI && listed->TI != DP->TI) {
        listed->TI->Add_WaitingTask(DP->TI);
    } else if (!listed->TI) {
        // The listed request had no task, so it takes over the newer one, which may also be null.
        listed->TI = DP->TI;
    }
    return listed;
}

bool HasUsableRow(DESCARGA_PENDIENTE& DP) {
    // A request built by hand may arrive without its row, so it is looked up here before the
    // request is judged unusable.
    if (!DP.CT) DP.CT = Net().FindCT(DP.Instruction);
    if (DP.CT && DP.RI) return true;
    platform::Log::error("DESCARGA_PENDIENTE without " +
                         std::string(DP.CT ? "descriptor" : "communication type") +
                         ", dropped: " + InstructionName(DP.Instruction));
    FailTask(DP.TI, "No request type for " + InstructionName(DP.Instruction));
    return false;
}

} // namespace

std::shared_ptr<DESCARGA_PENDIENTE>
Anadir_DESCARGA_PENDIENTE(std::shared_ptr<TASK_lib::TASK_ITEM> TI, ATLAS_Instruction Instruction,
                          std::vector<std::string> ParamFieldsValues, std::shared_ptr<ResourceInf> RI,
                          Recipiente recipiente, bool MultiPACK,
                          std::shared_ptr<SubPaquetesTable> Subpaquetes, bool FreezeUntilNeeded) {
    auto DP = std::make_shared<DESCARGA_PENDIENTE>();
    DP->CT = Net().FindCT(Instruction);
    DP->TI = std::move(TI);
    DP->Instruction = Instruction;
    if (!DP->CT) {
        // Fails the task at once, before anything is listed, so that nobody waits for a request
        // that will not be sent.
        FailTask(DP->TI, "No request type for " + InstructionName(Instruction));
        return nullptr;
    }
    // A descriptor passed in is shared with the caller, who therefore also sees the server chosen
    // below and any id generated later.
    DP->RI = RI ? std::move(RI) : std::make_shared<ResourceInf>();
    if (DP->RI->SourceServer == SourceServer::undefiend)
        DP->RI->SourceServer = Choose_Server(DP->CT, DP->RI->ITEM_ID);
    DP->ParamFieldsValues = std::move(ParamFieldsValues);
    DP->recipiente = std::move(recipiente);
    DP->MultiPACK = MultiPACK;
    DP->SubPaquetes = std::move(Subpaquetes);
    DP->FreezeUntilNeeded = FreezeUntilNeeded;
    return Anadir_DESCARGA_PENDIENTE(DP);
}

std::shared_ptr<DESCARGA_PENDIENTE> Anadir_DESCARGA_PENDIENTE(const std::shared_ptr<DESCARGA_PENDIENTE>& DP) {
    if (!DP || !HasUsableRow(*DP)) return nullptr;
    // Leaves before an id is generated and before the pending counter is touched. The result is
    // whatever request the package builder returns.
    if (DP->CT->empaquetar) return AddToSimilarPACKAGE(DP);
    // Without a name of their own, all unnamed requests would meet under the key "" and be merged
    // into one.
    if (DP->RI->ITEM_ID.empty()) DP->RI->ITEM_ID = ENC_lib::Generate_Unique_Name("DP#");
    auto& net = Net();
    if (const auto* listed = net.DESCARGAS_PENDIENTES_ARRAY.Find(DP->Key())) {
        // Adding the same object twice changes nothing. For a different one the caller gets the
        // listed request back, not its own, and has to go on with the returned pointer.
        return *listed == DP ? DP : MergeIntoListed(*listed, DP);
    }
    net.DESCARGAS_PENDIENTES_ARRAY.Add(DP->Key(), DP);
    ++net.descargas_pendientes;
    return DP;
}

bool Eliminar_DESCARGA_PENDIENTE(const std::shared_ptr<DESCARGA_PENDIENTE>& DP) {
    if (!DP) return false;
    auto& net = Net();
    // The search must come first, since the removal needs the key under which the request was
    // really listed.
    const auto key = ListedKey(net.DESCARGAS_PENDIENTES_ARRAY, DP->Key(), DP);
    if (!key) return false;
    net.DESCARGAS_PENDIENTES_ARRAY.Remove(*key);
    --net.descargas_pendientes;
    return true;
}

std::shared_ptr<DESCARGA_EN_CURSO> Anadir_DESCARGA_EN_CURSO(const std::shared_ptr<DESCARGA_PENDIENTE>& DP) {
    auto DeC = std::make_shared<DESCARGA_EN_CURSO>(DP);
    auto& net = Net();
    const std::string key = DP ? DP->Key() : "";
    // When the key is taken the record is still returned and usable, but it is not counted.
    // Removing it later finds no entry and leaves the counter alone.
    if (!net.DESCARGAS_EN_CURSO_ARRAY.Add(key, DeC)) {
        platform::Log::warning("DESCARGA_EN_CURSO already listed, not listed again:  " + key);
        return DeC;
    }
    ++net.descargas_en_curso;
    return DeC;
}

bool Eliminar_DESCARGA_EN_CURSO(const std::shared_ptr<DESCARGA_EN_CURSO>& DeC) {
    if (!DeC) return false;
    auto& net = Net();
    const auto key = ListedKey(net.DESCARGAS_EN_CURSO_ARRAY, KeyOf(DeC), DeC);
    if (!key) return false;
    net.DESCARGAS_EN_CURSO_ARRAY.Remove(*key);
    --net.descargas_en_curso;
    return true;
}

std::shared_ptr<ATLAS_PendienteDeProcesamiento>
Add_Procesamientos_Pendiente(const std::shared_ptr<DESCARGA_EN_CURSO>& Data) {
    if (!Data) {
        platform::Log::error("Add_Procesamientos_Pendiente without data");
        return nullptr;
    }
    auto PP = std::make_shared<ATLAS_PendienteDeProcesamiento>(Data);
    PP->esperando = true;
    auto& net = Net();
    // Listed before the launch below, so that a handler which removes its entry on finishing can
    // find it.
    if (net.Procesamientos_Pendientes.Add(KeyOf(Data), PP)) {
        ++net.ProcessingPendientes;
    } else {
        platform::Log::warning("Processing entry already listed, processed without listing it:  " +
                               KeyOf(Data));
    }
    // Launched even when the key was already taken, so a second reply under the same key is
    // processed too.
    net.Launch_ProcessingFX(PP_arg(PP));
    return PP;
}

bool Eliminar_Procesamiento_Pendiente(const std::shared_ptr<ATLAS_PendienteDeProcesamiento>& PP) {
    if (!PP) return false;
    auto& net = Net();
    // Uses the key of the transfer's request; if processing has reset that request, the search by
    // identity still finds the entry.
    const auto key = ListedKey(net.Procesamientos_Pendientes, KeyOf(PP->Data), PP);
    if (!key) return false;
    net.Procesamientos_Pendientes.Remove(*key);
    --net.ProcessingPendientes;
    return true;
}

void Log_ColaDeDescargads() {
    Net().DESCARGAS_EN_CURSO_ARRAY.ForEach(
        [](const std::string&, const std::shared_ptr<DESCARGA_EN_CURSO>& DeC) {
            // Records without a request have neither an instruction nor a key to show.
            if (!DeC || !DeC->DP) return;
            platform::Log::message("ARCHIVO DESCARGANDOSE:  " + InstructionName(DeC->DP->Instruction) + "  " +
                                   DeC->DP->Key());
        });
}

} // namespace KES::ENLACER_lib
