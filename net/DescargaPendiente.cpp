/*
 * Clears, copies and identifies a queued request. The server address and the table key both come
 * from the descriptor, so they change once Reset drops it.
 */
#include "net/DescargaPendiente.h"

#include "net/ServerChoice.h"

namespace KES::ENLACER_lib {

void DESCARGA_PENDIENTE::Reset() {
    TI.reset();
    RI.reset();
    recipiente = Recipiente();
    SubPaquetes.reset();
    esperando = false;
    Reconnecting = false;
    MultiPACK = false;
    FreezeUntilNeeded = false;
    ParamFieldsValues = {};
    PATH.clear();
    intentos = 0;
    Instruction = ATLAS_Instruction::undefined;
}

std::shared_ptr<DESCARGA_PENDIENTE> DESCARGA_PENDIENTE::Copy() const {
    return std::make_shared<DESCARGA_PENDIENTE>(*this);
}

std::string DESCARGA_PENDIENTE::ServerUrl() const {
    return ScriptUrl(CT.get(), RI ? RI->SourceServer : SourceServer::undefiend, Instruction);
}

const std::string& DESCARGA_PENDIENTE::Key() const {
    // Static because the method returns a reference, which must outlive the call when there is no
    // descriptor.
    static const std::string none;
    return RI ? RI->ITEM_ID : none;
}

} // namespace KES::ENLACER_lib
