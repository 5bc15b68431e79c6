#pragma once
// Small helpers over server operations, offered for callers that read instructions by name.
#include "net/AtlasInstruction.h"

#include <string_view>
#include <vector>

namespace KES::ENLACER_lib {

// The member whose name equals the text exactly; `undefined` with the message
// "Instruction NOT FOUND...several error" otherwise.
ATLAS_Instruction InstructionNameToNumber(std::string_view InstructionName);
// Stores `FindedInstr` in the first `undefined` slot of the caller's array; stops without a
// change when `FindedInstr` comes first or the array is full.
void AddInstructionTipe(std::vector<ATLAS_Instruction>& InstructionsTypes, ATLAS_Instruction FindedInstr);

} // namespace KES::ENLACER_lib
