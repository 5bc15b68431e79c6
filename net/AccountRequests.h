#pragma once
// The account operations of the community server (registration, activation e-mail, activation,
// forgotten account data, password change): sending one as a tracked job, and the message each
// outcome shows. Only the status text and the failure flag of a reply are read.
#include "core/FlashMsg.h"
#include "net/AtlasInstruction.h"

#include <memory>
#include <string>
#include <vector>

namespace KES::TASK_lib {
class TASK_ITEM;
}

namespace KES::ENLACER_lib {

struct AccountMessage {
    int text = 0; // GUI text index; 0: no message
    ::flashtype type = ::flashtype::undefined;
};

// Registers the multi-task `routine` + the multi-task index with its item "Main" and queues
// `instruction` with `values` for it. Returns the item; never fails (a failed send completes it).
std::shared_ptr<TASK_lib::TASK_ITEM> SendAccountRequest(const std::string& routine,
                                                        ATLAS_Instruction instruction,
                                                        std::vector<std::string> values);
// The message of a finished account request of `instruction`.
AccountMessage AccountOutcomeMessage(ATLAS_Instruction instruction, bool failed, const std::string& status);

} // namespace KES::ENLACER_lib
