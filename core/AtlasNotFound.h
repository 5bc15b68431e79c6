#pragma once
// Marker registered for an id that could not be obtained, with the operation asked for and why.
#include "core/AtlasObject.h"
#include "net/AtlasInstruction.h"

namespace KES {

class ATLAS_NOTFOUND : public ATLAS_OBJECT {
  public:
    ENLACER_lib::ATLAS_Instruction Searched_Instruction = ENLACER_lib::ATLAS_Instruction::undefined;
    std::string error_msg;
};

// A record whose payload is its document.
class ATLAS_XmlDocument : public ATLAS_OBJECT {};

} // namespace KES
