#include "core/GV_packs_ENLACER.h"

#include "core/SharedSecrets.h"
#include "platform/base/Log.h"
#include "platform/base/RunConfig.h"

namespace KES::GV_packs {

// Through the checked path: no trailing "/", http or https only; a malformed setting is reported
// and leaves it empty. A missing one is not an error at start: runs without a server are normal.
ENLACER::ENLACER()
    : mainserver(platform::RunConfig::get(SharedSecrets::kMainServer)
                     ? SharedSecrets::MainServer().value_or("")
                     : std::string()) {}

std::shared_ptr<ENLACER_lib::ComunicatingType> ENLACER::FindCT(ENLACER_lib::ATLAS_Instruction ins) {
    if (LAST_CTs && LAST_CTs->Instruction == ins) return LAST_CTs;
    if (CTs.empty()) {
        platform::Log::error("El array de instrucciones de comunicacion esta NULL");
        return nullptr;
    }
    for (const auto& row : CTs) {
        if (!row) {
            platform::Log::error("NO SE HA ENCONTRADO NINGUN METODO DE COMUNICACION   " +
                                 ENLACER_lib::InstructionName(ins));
            return nullptr;
        }
        if (row->Instruction == ins) {
            LAST_CTs = row;
            return row;
        }
    }
    return nullptr;
}

} // namespace KES::GV_packs
