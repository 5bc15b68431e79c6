/*
 * Finds out whether an item is already on its way and ties the new task to the one that will be
 * completed for it. The check searches the pending, in-progress and processing tables in that
 * order. The pending table has its own lookup; the other two share one scan that differs only in
 * how a request is reached from an entry. Matches yields the task to wait on, and WaitOn links the
 * new task to it or completes it.
 */
#include "net/DuplicateCheck.h"

#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "net/TaskCompletion.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <cctype>

namespace KES::ENLACER_lib {
namespace {

using TaskPtr = std::shared_ptr<TASK_lib::TASK_ITEM>;

// Empty text counts as blank too. The unsigned char matters because isspace is undefined for
// negative values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void LogDiagnostics(const ResourceInf& RI, const TaskPtr& TI) {
    if (IsBlank(RI.ITEM_ID))
        platform::Log::error("ERROR GRAVE: SE ESTA COPROBANDO LA DESCARGA DE UN ARCHIVO VACIO");
    if (!TI) return;
    if (TI->ITEM_ID.empty()) {
        platform::Log::error(
            "ERROR GRAVE: EXISTE UNA  TAREA  CON ITEM_ID VACIO, BUSCANDO un RECURSO  file (que "
            "deberia corresponderse al ITEM_ID) ");
    } else if (TI->ITEM_ID != RI.ITEM_ID) {
        platform::Log::error("ERROR GRAVE: EL ITEM_ID(" + TI->ITEM_ID +
                             ") DE LA TAREA NO ENCAJA CON EL ARCHIVO BUSCADO(" + RI.ITEM_ID + ")");
    }
}

// The match of one request: whether it asks for `id`, and the task its answer will complete. A
// request without a descriptor matches nothing.
bool Matches(const DESCARGA_PENDIENTE& DP, const std::string& id, TaskPtr& waitOn) {
    // A package is matched by the ids of its parts, and the task to wait on is the part's, not the
    // package's own. A null part still matches, with no task to wait on.
    if (DP.MultiPACK) {
        const auto* sub = DP.SubPaquetes ? DP.SubPaquetes->Find(id) : nullptr;
        if (!sub) return false;
        waitOn = *sub ? (*sub)->TI : nullptr;
        return true;
    }
    if (!DP.RI || DP.RI->ITEM_ID != id) return false;
    waitOn = DP.TI;
    return true;
}

void WaitOn(const TaskPtr& waitOn, const TaskPtr& TI) {
    // A task must not wait on itself, which can happen when the same task is checked again while
    // its request is listed.
    if (!waitOn || !TI || waitOn == TI) return;
    if (waitOn->ready) {
        // A finished task already has its result, so it is passed on now and not through the
        // waiting list.
        CompleteLike(TI, *waitOn);
    } else {
        waitOn->Add_WaitingTask(TI);
    }
}

template <class Table, class RequestOf>
bool SearchTable(const Table& table, const std::string& id, const TaskPtr& TI, RequestOf requestOf) {
    TaskPtr waitOn;
    bool found = false;
    table.ForEach([&](const std::string&, const auto& entry) {
        // The scan visits the remaining entries after a match; the flag makes them count as null,
        // so the first match stands.
        const DESCARGA_PENDIENTE* DP = found ? nullptr : requestOf(entry);
        if (DP && Matches(*DP, id, waitOn)) found = true;
    });
    // Done after the scan, so that no task is completed while the table is being iterated.
    if (found) WaitOn(waitOn, TI);
    return found;
}

bool SearchPending(const std::string& id, const TaskPtr& TI) {
    const auto DP = Pack::ENLACER().DESCARGAS_PENDIENTES_ARRAY.FirstHolding(id);
    if (!DP) return false;
    TaskPtr waitOn;
    // Called for the task only; should it not match, waitOn stays null and nothing is attached.
    Matches(*DP, id, waitOn);
    WaitOn(waitOn, TI);
    return true;
}

} // namespace

bool Comprobar_Si_se_esta_descargando_actualmente(const ResourceInf& RI, const TaskPtr& TI) {
    LogDiagnostics(RI, TI);
    auto& net = Pack::ENLACER();
    const bool pending = SearchPending(RI.ITEM_ID, TI);
    const bool inProgress = SearchTable(
        net.DESCARGAS_EN_CURSO_ARRAY, RI.ITEM_ID, TI,
        [](const std::shared_ptr<DESCARGA_EN_CURSO>& DeC) { return DeC ? DeC->DP.get() : nullptr; });
    // All three searches run before their results are combined. Joining the calls with || would
    // stop at the first hit and leave the task unattached in the later tables.
    const bool processing = SearchTable(net.Procesamientos_Pendientes, RI.ITEM_ID, TI,
                                        [](const std::shared_ptr<ATLAS_PendienteDeProcesamiento>& PP) {
                                            return PP && PP->Data ? PP->Data->DP.get() : nullptr;
                                        });
    return pending || inProgress || processing;
}

bool Comprobar_Si_se_esta_descargando_actualmente(const ResourceInf& RI) {
    // Id and item id are both that of RI, so LogDiagnostics finds no mismatch between the probe
    // and the resource.
    auto probe = std::make_shared<TASK_lib::TASK_ITEM>(RI.ITEM_ID, RI.ITEM_ID);
    probe->ready = true;
    return Comprobar_Si_se_esta_descargando_actualmente(RI, probe);
}

} // namespace KES::ENLACER_lib
