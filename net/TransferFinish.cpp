/*
 * Holds a finished transfer back while the user is working with the pointer. The reply is checked
 * first, without waiting; then Finish awaits CheckInteraction and hands the transfer on. The idle
 * count lives in the sender, so transfers of the same sender share it.
 */
#include "net/TransferFinish.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "interaction/AA_lib.h"
#include "net/DownloadQueue.h"
#include "net/ReplyCheck.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"

namespace KES::ENLACER_lib {
namespace {

void Count(float& counter) {
    if (PointerBusy()) {
        counter = 0;
    } else {
        counter += platform::FrameClock::deltaTime();
    }
}

void HandOn(const std::shared_ptr<DESCARGA_EN_CURSO>& DeC) {
    Eliminar_DESCARGA_EN_CURSO(DeC);
    Add_Procesamientos_Pendiente(DeC);
}

} // namespace

bool PointerBusy() {
    const auto& act = Pack::STAGEs().main.ACT;
    return !AA_lib::IsIdleStep(act.AA.LeftMouseStep) || !AA_lib::IsIdleStep(act.AA.RightMouseStep) ||
           !AA_lib::IsIdleStep(act.LAST.LeftMouseStep) || !AA_lib::IsIdleStep(act.LAST.RightMouseStep);
}

platform::Routine CheckInteraction(std::shared_ptr<DOWNLOAD_HELPER> helper) {
    float own = 0;
    // The routine holds its own copy of `helper`, which keeps this reference valid from frame to
    // frame.
    float& counter = helper ? helper->TimeWithoutInteraction : own;
    // Counting once before the loop clears a count of 1 or more left by an earlier transfer if a
    // button is in use now; otherwise the loop would be skipped.
    Count(counter);
    while (counter < 1.0f) {
        Count(counter);
        co_await platform::wait::EndOfFrame{};
    }
}

platform::Routine Finish(std::shared_ptr<DOWNLOAD_HELPER> helper, std::shared_ptr<DESCARGA_EN_CURSO> DeC,
                         platform::Component* MB) {
    co_await MB->startRoutine(CheckInteraction(std::move(helper)));
    HandOn(DeC);
}

void CheckReplyAndFinish(std::shared_ptr<DOWNLOAD_HELPER> helper, std::shared_ptr<DESCARGA_EN_CURSO> DeC,
                         platform::Component* MB) {
    if (!DeC) return;
    CheckTransferReply(*DeC);
    if (!MB) {
        platform::Log::error("Finish: no host, the reply goes on without waiting for the pointer");
        HandOn(DeC);
        return;
    }
    MB->startRoutine(Finish(std::move(helper), std::move(DeC), MB));
}

} // namespace KES::ENLACER_lib
