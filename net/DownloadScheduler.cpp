/*
 * Turns queued requests into running transfers, one step per call. ComenzarDescargasPendiente
 * takes a path by connection state: retry one request, start nothing, or go on to the normal
 * start. In the normal state a countdown and the transfer limit decide whether StartPending may
 * walk the pending table. Starts go through DOWNLOAD_And_DECRYPT_XML, which moves the request
 * between the tables before it returns, so counters and tables are read afresh for each request.
 */
#include "net/DownloadScheduler.h"

#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "net/ConnectionErrorWindows.h"
#include "net/DownloadHelper.h"
#include "net/DownloadQueue.h"
#include "net/NetStatics.h"
#include "net/ReplyHelpers.h"
#include "net/ReplyState.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"

#include <limits>

namespace KES::ENLACER_lib {
namespace {

using GV_packs::ConnectioState;

void StartReconnecting(GV_packs::ENLACER& net) {
    if (net.Reconnecting_DP) {
        // The slot is emptied before the start, so the next call does not start the same retry
        // again.
        const auto DP = std::move(net.Reconnecting_DP);
        net.Reconnecting_DP.reset();
        DOWNLOAD_And_DECRYPT_XML(DP);
    } else if (net.descargas_en_curso == 0) {
        // An empty slot is an error only when no transfer runs either, since a retry already
        // started counts as a running one.
        platform::Log::error("Imposible reconnectar - Reconnecting_DP");
    }
}

// Whether `DP` of the snapshot may start now: still listed, and its item not in transfer.
bool MayStart(GV_packs::ENLACER& net, const std::shared_ptr<DESCARGA_PENDIENTE>& DP) {
    if (!DP) return false;
    // An earlier start may have changed the table since the snapshot, so the key must still lead
    // to this very object and not to another request under the same key.
    const auto* listed = net.DESCARGAS_PENDIENTES_ARRAY.Find(DP->Key());
    return listed && *listed == DP && !net.DESCARGAS_EN_CURSO_ARRAY.Contains(DP->Key());
}

void StartPending(GV_packs::ENLACER& net) {
    if (!net.DownloaderMH) {
        platform::Log::error("ComenzarDescargasPendiente: no network host (DownloaderMH)");
        return;
    }
    // A snapshot is walked because each start removes an entry from the table itself.
    for (const auto& DP : net.DESCARGAS_PENDIENTES_ARRAY.Snapshot()) {
        if (net.descargas_en_curso >= net.MaximasDescargasSimultaneas) return;
        if (!MayStart(net, DP)) continue;
        // Set only when something really starts. From 5, the next four calls count down to 4, 3, 2
        // and 1 and stop; the fifth reaches 0 and may start again.
        Tiempo_Entre_Intentos_De_Descarga = 5;
        platform::Log::message("DOWNLOAD_And_DECRYPT_XML  dec" + std::to_string(net.descargas_en_curso) +
                               "   mds " + std::to_string(net.MaximasDescargasSimultaneas) + "       " +
                               std::to_string(platform::FrameClock::frameCount()));
        DOWNLOAD_And_DECRYPT_XML(DP);
    }
}

// After the final give-up nothing is sent again: a request queued later ends at once with the
// give-up's error instead of waiting for ever.
void FailAfterGiveUp(GV_packs::ENLACER& net) {
    for (const auto& DP : net.DESCARGAS_PENDIENTES_ARRAY.Snapshot()) {
        if (!DP) continue;
        // Unlisted first, so that anything run by the failure no longer finds the request in the
        // table.
        Eliminar_DESCARGA_PENDIENTE(DP);
        FailRequestTree(*DP, std::string(kFinalTitle));
    }
}

} // namespace

void ComenzarDescargasPendiente() {
    auto& net = Pack::ENLACER();
    if (net.descargas_pendientes < 0) return;
    if (net.Connection == ConnectioState::Reconnecting) return StartReconnecting(net);
    if (net.Connection == ConnectioState::Lost) {
        // A lost link alone keeps the queue as it is; requests are failed only once the connection
        // has been given up.
        if (Replies().ConnectionGivenUp) FailAfterGiveUp(net);
        return;
    }
    // The counter keeps falling while nothing starts; it only stops short of overflowing.
    if (Tiempo_Entre_Intentos_De_Descarga > std::numeric_limits<int>::min())
        --Tiempo_Entre_Intentos_De_Descarga;
    // After an idle spell the counter is at or below 0, so a new request starts without waiting.
    if (Tiempo_Entre_Intentos_De_Descarga > 0) return;
    if (net.descargas_en_curso >= net.MaximasDescargasSimultaneas) return;
    if (net.descargas_pendientes == 0 && net.DESCARGAS_PENDIENTES_ARRAY.empty()) return;
    StartPending(net);
}

bool DOWNLOAD_And_DECRYPT_XML(const std::shared_ptr<DESCARGA_PENDIENTE>& DP) {
    return DOWNLOAD_HELPER::Start(DP, Pack::ENLACER().DownloaderMH.get()) != nullptr;
}

} // namespace KES::ENLACER_lib
