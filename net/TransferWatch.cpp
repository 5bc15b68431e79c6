/*
 * Counts waiting time for one transfer and marks it as timed out. It does not stop the request
 * itself: the transfer routine sees error_timelimit and does that. Since frame time is divided by
 * the transfers in flight, each count runs slower the more of them there are.
 */
#include "net/TransferWatch.h"

#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "platform/base/FrameClock.h"

#include <algorithm>

namespace KES::ENLACER_lib {
namespace {

int InFlightShare() {
    // FrameShare divides by this, so it must not be 0.
    return std::max(Pack::ENLACER().descargas_en_curso, 1);
}

float FrameShare() {
    return platform::FrameClock::deltaTime() / static_cast<float>(InFlightShare());
}

} // namespace

float TransferTimeLimit(const DESCARGA_EN_CURSO& DeC, int inFlight) {
    const auto* DP = DeC.DP.get();
    if (DP && DP->CT && DP->CT->MaxWait > 0) return DP->CT->MaxWait;
    // With 3 in flight this gives 20, which the floor below raises to 60; without the package part
    // the floor decides up to 11 in flight.
    float limit = 5.0f * static_cast<float>(inFlight) + 5.0f;
    // The estimate is in kilobytes and the speed in bytes per second: the servers were tuned to
    // this mix, so it stays as it is.
    const float minimumSpeed = Pack::ENLACER().Minimum_Bytes_per_Second;
    if (DP && DP->MultiPACK && minimumSpeed > 0) limit += 2.0f * DeC.EstimatedPaqSize / minimumSpeed;
    return std::max(limit, kMinimumTimeLimitSeconds);
}

bool Check_WWW_Process_SUBFUNCTION(DESCARGA_EN_CURSO& DeC) {
    if (DeC.percent >= 1) return false;
    // With 2 in flight, a frame of 0.2 s would add 0.1 s but counts as 0.05 s, so one stall uses
    // up little of the limit.
    DeC.tiempo_esperado += std::min(0.05f, FrameShare());
    if (DeC.tiempo_esperado >= TransferTimeLimit(DeC, Pack::ENLACER().descargas_en_curso)) {
        DeC.error_timelimit = true;
        DeC.ONLINE_ERROR = true;
        DeC.error_message = "  DOWNLOAD TIMEOUT  ";
    }
    return true;
}

platform::Routine WatchTransfer(std::shared_ptr<DESCARGA_EN_CURSO> DeC) {
    if (!DeC) co_return;
    while (Check_WWW_Process_SUBFUNCTION(*DeC) && !DeC->ONLINE_ERROR)
        co_await platform::wait::EndOfFrame{};
    DeC->tiempo_esperado -= FrameShare();
}

} // namespace KES::ENLACER_lib
