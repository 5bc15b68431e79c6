#pragma once
// A queued request: what to ask the server, for whom, and the task item to complete. A package
// is a pending request that carries a table of sub-requests.
#include "core/ComunicatingType.h"
#include "core/TaskItem.h"
#include "net/AtlasInstruction.h"
#include "net/Recipiente.h"
#include "net/ResourceInf.h"
#include "net/SubPaquete.h"

#include <memory>
#include <string>
#include <vector>

namespace KES::ENLACER_lib {

class DESCARGA_PENDIENTE {
  public:
    bool esperando = true;
    std::shared_ptr<TASK_lib::TASK_ITEM> TI;
    std::vector<std::string> ParamFieldsValues;
    std::shared_ptr<ResourceInf> RI;
    std::string PATH;
    Recipiente recipiente;
    int intentos = 0;
    ATLAS_Instruction Instruction = ATLAS_Instruction::undefined;
    std::shared_ptr<ComunicatingType> CT;
    bool Reconnecting = false;
    bool MultiPACK = false;
    std::shared_ptr<SubPaquetesTable> SubPaquetes;
    bool FreezeUntilNeeded = false;

    // Drops the task item, descriptor, recipient and sub-requests and clears the flags; the row
    // stays. Never fails.
    void Reset();
    // A copy of every field; it shares the task item, descriptor and sub-request table.
    std::shared_ptr<DESCARGA_PENDIENTE> Copy() const;
    // The address of the server script for this request; never fails (see ServerChoice.h for
    // the texts given when the row or the server kind is missing).
    std::string ServerUrl() const;
    // The key of the request in the tables: the descriptor's item id, "" without a descriptor.
    const std::string& Key() const;
};

} // namespace KES::ENLACER_lib
