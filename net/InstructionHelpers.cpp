/*
 * Finds an instruction by its name and collects distinct instructions in a list whose free slots
 * hold undefined.
 */
#include "net/InstructionHelpers.h"

#include "platform/base/Log.h"

namespace KES::ENLACER_lib {

ATLAS_Instruction InstructionNameToNumber(std::string_view InstructionName) {
    if (const auto instruction = InstructionFromName(InstructionName)) return *instruction;
    platform::Log::message("Instruction NOT FOUND...several error");
    return ATLAS_Instruction::undefined;
}

void AddInstructionTipe(std::vector<ATLAS_Instruction>& InstructionsTypes, ATLAS_Instruction FindedInstr) {
    // The list never grows: adding B to {A, undefined} gives {A, B}, and a full list drops a new
    // instruction silently. The duplicate test comes first, so adding undefined changes nothing.
    for (auto& slot : InstructionsTypes) {
        if (slot == FindedInstr) return;
        if (slot == ATLAS_Instruction::undefined) {
            slot = FindedInstr;
            return;
        }
    }
}

} // namespace KES::ENLACER_lib
