/*
 * Sends account operations as tracked jobs and turns their outcomes into messages. A request
 * becomes a multi-task with a single item, which goes to the server call and back to the caller to
 * be followed. Outcomes are looked up in two constant tables: failures by instruction and status
 * text, successes by instruction alone.
 */
#include "net/AccountRequests.h"

#include "core/GV_packs_TASKS.h"
#include "core/MultiTASK.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "core/TaskItem.h"
#include "net/ComunicateWithSever.h"

#include <array>

namespace KES::ENLACER_lib {
namespace {

using I = ATLAS_Instruction;

// A row with a null status catches every failure of its instruction, so more specific rows for
// that instruction have to stand before it.
struct FailureText {
    I instruction;
    const char* status; // nullptr: any failure status
    AccountMessage message;
};

constexpr AccountMessage Inf(int text) {
    return {text, ::flashtype::inf};
}
constexpr AccountMessage Error(int text) {
    return {text, ::flashtype::error};
}

// Failures, first match wins; a failure without a row shows nothing.
constexpr std::array<FailureText, 9> kFailures{{
    {I::RegisterREGISTERNAME, "RegisterDUPLICATEUSER", Error(136)},
    {I::RegisterREGISTERNAME, "RegisterDUPLICATEEMAIL", Error(137)},
    {I::RegisterREGISTERNAME, "RegisterERRORONREGISTRATION", Error(138)},
    {I::RegisterSEND_ACTIVATIONCODE, nullptr, Error(138)},
    {I::RegisterACTIVATE_ACTIVATIONCODE, nullptr, Error(140)},
    {I::RegisterSEND_ACCOUNT_INFORMATION_BY_NAME, "CredentialsUNSENDED", Inf(142)},
    {I::RegisterSEND_ACCOUNT_INFORMATION_BY_NAME, "UserUNFOUND", Inf(143)},
    {I::RegisterSEND_ACCOUNT_INFORMATION_BY_EMAIL, "CredentialsUNSENDED", Inf(142)},
    {I::RegisterSEND_ACCOUNT_INFORMATION_BY_EMAIL, "UserUNFOUND", Inf(143)},
}};

// The empty message for RegisterREGISTERNAME has text 0, the same result as having no row: success
// shows nothing from here.
constexpr std::array<std::pair<I, AccountMessage>, 5> kSuccesses{{
    {I::RegisterACTIVATE_ACTIVATIONCODE, Inf(139)},
    {I::RegisterSEND_ACCOUNT_INFORMATION_BY_NAME, Inf(141)},
    {I::RegisterSEND_ACCOUNT_INFORMATION_BY_EMAIL, Inf(141)},
    {I::RegisterCHANGE_PASSWORD, Inf(150)},
    {I::RegisterREGISTERNAME, {}},
}};

} // namespace

std::shared_ptr<TASK_lib::TASK_ITEM> SendAccountRequest(const std::string& routine,
                                                        ATLAS_Instruction instruction,
                                                        std::vector<std::string> values) {
    // The index keeps repeated requests of one routine apart: "Register" with index 7 gives
    // "Register7".
    const std::string id = routine + std::to_string(Pack::TASKS().MultiTASKS_index);
    auto multi = TASK_lib::Anadir_MultiTASK(std::make_shared<TASK_lib::MultiTASK>(id));
    if (!multi) multi = std::make_shared<TASK_lib::MultiTASK>(id); // a full registry still sends
    auto TI = multi->Add_ITEM(std::make_shared<TASK_lib::TASK_ITEM>("Main"));
    // The item is already attached to its multi-task here, so a send that fails and completes it
    // at once finds the job fully built.
    ComunicateWithSever(TI, instruction, std::move(values));
    return TI;
}

AccountMessage AccountOutcomeMessage(ATLAS_Instruction instruction, bool failed, const std::string& status) {
    if (!failed) {
        for (const auto& [ins, message] : kSuccesses)
            if (ins == instruction) return message;
        return {};
    }
    // Decided ahead of the table, whatever the status; a kFailures row for this instruction would
    // never be reached.
    if (instruction == I::RegisterCHANGE_PASSWORD) return Error(151);
    // RegisterREGISTERNAME with "RegisterDUPLICATEEMAIL" passes over the first row and returns
    // error 137; with an unlisted status it falls through to the empty message.
    for (const auto& f : kFailures)
        if (f.instruction == instruction && (!f.status || status == f.status)) return f.message;
    return {};
}

} // namespace KES::ENLACER_lib
