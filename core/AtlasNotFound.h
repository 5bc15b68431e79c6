#pragma once
// Marker registered for an id that could not be obtained, with the operation asked for and why.
#include "core/AtlasObject.h"
#include "net/AtlasInstruction.h"

namespace KES {

class ATLAS_NOTFOUND : public ATLAS_OBJECT {
  public:
    ENLACER_lib::ATLAS_Instruction Searched_Instruction = ENLACER_lib::ATLAS_Instruction::undefined;
    std::string error_msg;
    // The receivers are told error_msg itself, not the not-found status: the marker stands for a
    // failure of this run (not in a package reply, a mismatch, the link given up), not a server reply.
    bool TellReason = false;
};

// A record whose payload is its document.
class ATLAS_XmlDocument : public ATLAS_OBJECT {};

} // namespace KES
