/*
 * Decides what happens to a request whose reply failed: another try on its own, a wait for the
 * user, or the end of the connection. Procesar_Error picks the step from `intentos`, which
 * Intentar_Descarga_de_nuevo raises before it queues the request again, so the two form a loop
 * through the download queue. Requests between two tries are noted in Replies().Retrying, where
 * GiveUp looks for them besides the queue and the running transfers. `Connection` and
 * `Reconnecting_DP` in the shared ENLACER pack tell the rest of the program which stage the link
 * is in and for which request.
 */
#include "net/RetryLadder.h"

#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "net/AssetServerPick.h"
#include "net/BrokenPayload.h"
#include "net/ConnectionErrorWindows.h"
#include "net/DownloadQueue.h"
#include "net/ReplyDispatch.h"
#include "net/ReplyState.h"
#include "net/ServerChoice.h"
#include "platform/base/Log.h"
#include "platform/scene/Component.h"

#include <algorithm>

namespace KES::ENLACER_lib {
namespace {

using GV_packs::ConnectioState;
using RequestPtr = std::shared_ptr<DESCARGA_PENDIENTE>;

GV_packs::ENLACER& Net() {
    return Pack::ENLACER();
}

// The list holds weak pointers, so an entry here does not keep its request alive.
void TrackRetry(const RequestPtr& DP) {
    Replies().Retrying.push_back(DP);
}

// Also drops entries whose request no longer exists, which keeps the list from growing with dead
// ones.
void StopTracking(const RequestPtr& DP) {
    std::erase_if(Replies().Retrying, [&](const std::weak_ptr<DESCARGA_PENDIENTE>& w) {
        const auto held = w.lock();
        return !held || held == DP;
    });
}

// Every request that the give-up leaves without a way to be sent.
std::vector<RequestPtr> StrandedRequests() {
    auto& net = Net();
    std::vector<RequestPtr> stranded = net.DESCARGAS_PENDIENTES_ARRAY.Snapshot();
    net.DESCARGAS_EN_CURSO_ARRAY.ForEach(
        [&](const std::string&, const std::shared_ptr<DESCARGA_EN_CURSO>& DeC) {
            if (DeC && DeC->DP) stranded.push_back(DeC->DP);
        });
    for (const auto& w : Replies().Retrying)
        if (auto DP = w.lock()) stranded.push_back(DP);
    Replies().Retrying.clear();
    return stranded;
}

// The flag goes up first, so a failure processed from now on goes to the given-up branch of
// Procesar_Error and does not start a new round of tries. `DP` keeps its own message; the other
// requests get the final title.
void GiveUp(const RequestPtr& DP, const std::string& message) {
    Replies().ConnectionGivenUp = true;
    FailRequestTree(*DP, message);
    if (auto* host = NetHost()) host->stopAllRoutines();
    for (const auto& other : StrandedRequests())
        if (other && other != DP) FailRequestTree(*other, std::string(kFinalTitle));
    Show_SCE(message);
    platform::Log::error("SERVER CONECTION ERROR");
}

void StartOnHost(platform::Routine routine, const RequestPtr& DP, const std::string& message) {
    auto* host = NetHost();
    if (!host) {
        platform::Log::error("Procesar_Error: no DownloaderMH, the request is given up");
        FailRequestTree(*DP, message);
        return;
    }
    TrackRetry(DP);
    host->startRoutine(std::move(routine));
}

void LogTry(const char* what, const DESCARGA_PENDIENTE& DP) {
    platform::Log::message(std::string(what) + " : Intento  " + std::to_string(DP.intentos) + "       " +
                           DP.Key());
}

} // namespace

// The entry is removed last because `DeC` refers to data that belongs to it.
void Procesar_Error(const PPPtr& PP) {
    const auto DP = PP && PP->Data ? PP->Data->DP : nullptr;
    if (!DP) {
        platform::Log::error("Procesar_Error: entry without a request");
        EliminarPPdelalista(PP);
        return;
    }
    const auto& DeC = *PP->Data;
    const std::string message = DeC.error_message;
    // A package item or a cached copy has no row of its own until it is readied for the retry.
    const bool brokenItem = !DP->CT && !DP->MultiPACK;
    if (brokenItem &&
        !PrepareBrokenItemRetry(*DP, DeC.DataOrigin, message.empty() ? "FORMAT_ERROR" : message)) {
        // Handled where it stands (offline).
    } else if (Replies().ConnectionGivenUp) {
        // After the give-up no try is made and no window is opened; only the tasks of this request
        // fail.
        FailRequestTree(*DP, message);
    } else {
        auto& net = Net();
        net.Connection = ConnectioState::Lost;
        net.Reconnecting_DP = DP;
        if (Replies().DebugResponse) platform::Log::error("DebugResponse" + message);
        // `intentos` still counts the tries before this failure: 0 and 1 lead to an automatic
        // retry, 2 up to the limit to the window. With a limit of 5, a request arriving with 6
        // ends in GiveUp.
        if (DP->intentos < 2) {
            LogTry("Intentar_Descarga_de_nuevo", *DP);
            StartOnHost(Intentar_Descarga_de_nuevo(DP), DP, message);
        } else if (DP->intentos <= net.IntentosDescargaEnCasoError) {
            LogTry("Show_SSW", *DP);
            // Noted before the window opens, so a give-up caused by another request can still find
            // this one.
            TrackRetry(DP);
            Show_SSW(DP, message);
        } else {
            GiveUp(DP, message);
        }
    }
    EliminarPPdelalista(PP);
}

// The pointer is taken by value: the routine keeps its own share of the request across the waits.
platform::Routine Intentar_Descarga_de_nuevo(std::shared_ptr<DESCARGA_PENDIENTE> DP) {
    co_await platform::wait::Seconds{5};
    // `intentos` is not raised yet, so the first retry (0) stays with the same asset server and
    // the second (1) asks for a new choice.
    if (DP->RI && DP->RI->SourceServer == SourceServer::assetserver && DP->intentos > 0) {
        platform::Log::warning("Desechando el server:  " + DP->ServerUrl());
        AddErrorToAssetserver(Net().assetsserver);
        if (auto* host = NetHost()) co_await host->startRoutine(ChooseAssetServer(host));
        platform::Log::warning("NEW server:  " + DP->ServerUrl() +
                               "   (Current assets server: " + Net().assetsserver + ")");
    }
    DP->intentos += 1;
    DP->Reconnecting = true;
    // From here the queue is responsible for the request, so it leaves the list of those between
    // two tries.
    StopTracking(DP);
    auto& net = Net();
    net.Connection = ConnectioState::Reconnecting;
    net.Reconnecting_DP = DP;
    const auto carrier = Anadir_DESCARGA_PENDIENTE(DP);
    if (carrier) {
        // The queue may answer with another request that carries this one; the reconnect has to
        // follow the one that is really sent.
        net.Reconnecting_DP = carrier;
    } else {
        // Nothing carries the retry (its task item was failed by the queue): do not hold the link.
        platform::Log::error("Intentar_Descarga_de_nuevo: the request could not be queued again:  " +
                             DP->Key());
        net.Reconnecting_DP.reset();
        net.Connection = ConnectioState::Ready;
    }
}

platform::Routine Esperar_a_que_la_finalicen_las_descargas() {
    for (;;) {
        const auto& net = Net();
        if (net.descargas_en_curso <= 0 && net.descargas_pendientes <= 0 && net.ProcessingPendientes <= 0 &&
            !net.ProcesandoBytes)
            co_return;
        for (int frame = 0; frame < 4; ++frame)
            co_await platform::wait::NextFrame{};
    }
}

} // namespace KES::ENLACER_lib
