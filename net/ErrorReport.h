#pragma once
// The error report sent to the servers: the user's message with who sent it and in which
// language, as the only value of a ReportERROR request.
#include "core/TaskItem.h"

#include <memory>
#include <string>

namespace KES::ENLACER_lib {

// The report text: "Error Reported: " + MSG, the signed-in user's name, the scheme hash of that
// name and the user's language. Never fails.
std::string ErrorReportText(const std::string& MSG);
// Logs MSG's size and digest (never its text) and queues the report; TI is completed when the
// status reply arrives. Never fails.
void ComunicateERROR(const std::string& MSG, std::shared_ptr<TASK_lib::TASK_ITEM> TI);

} // namespace KES::ENLACER_lib
