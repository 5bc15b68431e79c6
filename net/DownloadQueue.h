#pragma once
// The download queue: the three keyed tables of GV.ENLACER (pending, in transfer, waiting for
// processing) and the operations that move a request through them. Main thread only; every
// counter changes with its table, by one.
#include "net/DownloadRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace KES::ENLACER_lib {

// Makes a pending request and queues it. The row comes from FindCT; without one the request is
// dropped and `TI` is completed with an error. An undecided server is chosen for the row and
// the item id. Returns the pending request that carries it (itself or a package), or nullptr.
std::shared_ptr<DESCARGA_PENDIENTE>
Anadir_DESCARGA_PENDIENTE(std::shared_ptr<TASK_lib::TASK_ITEM> TI, ATLAS_Instruction Instruction,
                          std::vector<std::string> ParamFieldsValues, std::shared_ptr<ResourceInf> RI,
                          Recipiente recipiente, bool MultiPACK,
                          std::shared_ptr<SubPaquetesTable> Subpaquetes, bool FreezeUntilNeeded);
// Queues an existing request (also a failed one again): a batched one joins or starts a package,
// any other is listed under its item id ("DP#" + ticks + counter when empty). A request without
// a row gets its row looked up; one without a row or descriptor is dropped (logged, `TI` failed).
// A second request under a key already listed is merged into the listed one (its values win,
// its task item waits on the listed one's). Returns the listed request that carries `DP`.
std::shared_ptr<DESCARGA_PENDIENTE> Anadir_DESCARGA_PENDIENTE(const std::shared_ptr<DESCARGA_PENDIENTE>& DP);
// Removes `DP` from the pending table; false (nothing changes) when `DP` is not listed there.
bool Eliminar_DESCARGA_PENDIENTE(const std::shared_ptr<DESCARGA_PENDIENTE>& DP);
// Lists a fresh in-progress record for `DP` under its item id and returns it; the record is
// returned but not listed (warning) when another transfer holds that key.
std::shared_ptr<DESCARGA_EN_CURSO> Anadir_DESCARGA_EN_CURSO(const std::shared_ptr<DESCARGA_PENDIENTE>& DP);
// Removes `DeC` from the in-progress table; false when it is not listed there.
bool Eliminar_DESCARGA_EN_CURSO(const std::shared_ptr<DESCARGA_EN_CURSO>& DeC);
// Lists a processing entry for `Data` under its item id and runs the processing handler on it
// before returning. An entry whose key is listed already is processed but not listed (warning).
// nullptr (logged) for no data.
std::shared_ptr<ATLAS_PendienteDeProcesamiento>
Add_Procesamientos_Pendiente(const std::shared_ptr<DESCARGA_EN_CURSO>& Data);
// Removes `PP` from the processing table; false when it is not listed there. For the reply
// processing, which may have reset the record's request before it is done.
bool Eliminar_Procesamiento_Pendiente(const std::shared_ptr<ATLAS_PendienteDeProcesamiento>& PP);
// One message line per in-progress record: "ARCHIVO DESCARGANDOSE:  " + instruction + "  " + id.
void Log_ColaDeDescargads();

} // namespace KES::ENLACER_lib
