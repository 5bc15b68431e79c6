/*
 * Checks a request given as text and sends it from a routine on the network host.
 * ParseStartRequest splits and checks the text, StartRequest finds the host, and SendAndReport
 * waits for the request-type table, sends, then waits for the task item to be ready and logs the
 * result. The frame loop has to run for the waits to end.
 */
#include "app/StartRequest.h"

#include "core/GV_packs_ENLACER.h"
#include "core/MultiTASK.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "net/AtlasInstruction.h"
#include "net/ComunicateWithSever.h"
#include "platform/base/Log.h"
#include "platform/scene/Component.h"

namespace atlas {
namespace {

using KES::ENLACER_lib::ATLAS_Instruction;

// Both parameters are taken by value because the coroutine lives on after StartRequest returns;
// references could dangle at the first wait.
platform::Routine SendAndReport(ATLAS_Instruction instruction, std::string itemId) {
    // The table is built one frame after the reply component starts.
    co_await platform::wait::Until{[] { return !KES::Pack::ENLACER().CTs.empty(); }};
    const std::string name = KES::ENLACER_lib::InstructionName(instruction);
    auto multi = KES::TASK_lib::Anadir_MultiTASK_withMain(
        std::make_shared<KES::TASK_lib::MultiTASK>("REQUEST"), itemId);
    // The item stays null when no multi-task was made. The request is still sent then, but the
    // routine ends without logging a result, as there is nothing to wait on.
    const auto TI = multi ? multi->tasks.front() : nullptr;
    platform::Log::message("Request " + name + " " + itemId + ": queued");
    KES::ENLACER_lib::ComunicateWithSever(TI, instruction, {}, itemId);
    if (!TI) co_return;
    // A plain pointer: the frame holds the item, and the wait keeps no owner of its own.
    const auto* item = TI.get();
    co_await platform::wait::Until{[item] { return item->ready; }};
    // The error flag is read only after ready is set, since the item's outcome is not settled
    // before that.
    if (TI->error)
        platform::Log::error("Request " + name + " " + itemId + ": failed: " + TI->server_msg);
    else
        platform::Log::message("Request " + name + " " + itemId + ": done");
}

} // namespace

platform::Result<StartRequestSpec> ParseStartRequest(const std::string& text) {
    const auto eq = text.find('=');
    // "DownloadWELCOME_MSG=7" gives that operation with item id "7"; without '=' the whole text is
    // the operation and the id is empty.
    StartRequestSpec order{text.substr(0, eq), eq == std::string::npos ? std::string() : text.substr(eq + 1)};
    const auto instruction = KES::ENLACER_lib::InstructionFromName(order.operation);
    // The name "undefined" is refused like an unknown one, should the lookup return that value.
    if (!instruction || *instruction == ATLAS_Instruction::undefined) {
        return platform::Result<StartRequestSpec>::failure(
            "--request needs an operation name such as DownloadWELCOME_MSG, not \"" + order.operation + "\"");
    }
    return platform::Result<StartRequestSpec>::success(std::move(order));
}

void StartRequest(const StartRequestSpec& order) {
    auto* host = KES::Pack::ENLACER().DownloaderMH.get();
    // The order keeps the operation as text, so it is looked up again here, and an order that did
    // not come from ParseStartRequest is checked too.
    const auto instruction = KES::ENLACER_lib::InstructionFromName(order.operation);
    if (!host || !instruction) {
        platform::Log::error("Request " + order.operation + ": no network host to send it from");
        return;
    }
    host->startRoutine(SendAndReport(*instruction, order.itemId));
}

} // namespace atlas
