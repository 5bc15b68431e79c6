/*
 * Runs the dialogue for a lost connection as routines that cooperate through shared state:
 * Connection, Reconnecting and Reconnecting_DP in the network globals, and WindowSequenceDP, which
 * names the request that owns the window. A sequence marks the link lost, shows the waiting window
 * until Reconnecting turns true, then starts the retry and waits for Connection to leave Lost. The
 * routines poll for those two changes and do not make them.
 */
#include "net/ConnectionErrorWindows.h"

#include "core/EventArgs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "net/ReplyHelpers.h"
#include "net/ReplyState.h"
#include "net/RetryLadder.h"
#include "platform/base/Log.h"
#include "platform/scene/Component.h"

namespace KES::ENLACER_lib {
namespace {

using GV_packs::ConnectioState;

GV_packs::ENLACER& Net() {
    return Pack::ENLACER();
}

void OpenWindow(std::string_view title, std::string message) {
    Pack::ENLACER().Launch_ErrorFX(ERROR_arg(false, std::string(title), std::move(message), ""));
}

// Whether another request's window sequence holds the link.
bool HeldByAnother(const std::shared_ptr<DESCARGA_PENDIENTE>& DP) {
    // The holder is kept as a weak pointer, so a request that has been destroyed counts as no
    // holder and cannot block the others.
    const auto holder = Replies().WindowSequenceDP.lock();
    return holder && holder != DP;
}

} // namespace

std::string ConnectionErrorMessage(const std::string& failure) {
    return "#ES  Parece que los servidores tienen problemas, o tu conexión es demasiado lenta para conectar "
           "con "
           "ellos. \n\n ERROR ID:[" +
           failure +
           "]   ES##EN It seems that the servers have problems, or your connection is too slow to connect "
           "with them.  "
           "\n\nERROR ID:[" +
           failure + "] EN# ";
}

platform::Routine Show_SSW_Sub(std::shared_ptr<DESCARGA_PENDIENTE> DP, std::string error_msg) {
    bool makeWindow = true;
    while (Net().Connection == ConnectioState::Lost && HeldByAnother(DP)) {
        // Waiting even one frame costs this request its window: it later goes straight to the
        // retry without waiting for Reconnecting.
        makeWindow = false;
        co_await platform::wait::NextFrame{};
    }
    auto& net = Net();
    net.Connection = ConnectioState::Lost;
    net.Reconnecting_DP = DP;
    // Must be cleared before the window routine starts, since a true left from an earlier sequence
    // would end its loop before the waiting window was ever shown.
    net.Reconnecting = false;
    auto* host = NetHost();
    if (!host) {
        platform::Log::error("Show_SSW_Sub: no DownloaderMH, the request is given up");
        FailRequestTree(*DP, error_msg);
        co_return;
    }
    if (makeWindow) {
        Replies().WindowSequenceDP = DP;
        co_await host->startRoutine(
            Show_SSW_CrearInterfaz(static_cast<float>(DP->intentos * 60), DP, error_msg));
    }
    // Not awaited, so the retry runs alongside the watch on the link that follows.
    host->startRoutine(Intentar_Descarga_de_nuevo(DP));
    co_await host->startRoutine(Show_SSW_Restaurar(DP));
    // Another request may have claimed the window while this one was suspended, so the claim is
    // dropped only if it is still its own.
    if (Replies().WindowSequenceDP.lock() == DP) Replies().WindowSequenceDP.reset();
}

void Show_SSW(const std::shared_ptr<DESCARGA_PENDIENTE>& DP, const std::string& error_msg) {
    if (auto* host = NetHost()) {
        host->startRoutine(Show_SSW_Sub(DP, error_msg));
        return;
    }
    platform::Log::error("Show_SSW: no DownloaderMH, the request is given up");
    FailRequestTree(*DP, error_msg);
}

platform::Routine Show_SSW_CrearInterfaz(float, std::shared_ptr<DESCARGA_PENDIENTE>, std::string error_msg) {
    while (!Net().Reconnecting) {
        // Reconnecting is looked at once a second, so the change to the reconnecting window can
        // lag by up to a second.
        OpenWindow(kConnectionErrorTitle, ConnectionErrorMessage(error_msg));
        co_await platform::wait::Seconds{1};
    }
    OpenWindow(kConnectionErrorTitle, std::string(kReconnectingMessage));
}

platform::Routine Show_SSW_Restaurar(std::shared_ptr<DESCARGA_PENDIENTE>) {
    while (Net().Connection == ConnectioState::Lost)
        co_await platform::wait::NextFrame{};
    Net().Close_ErrorFX();
}

void Show_SCE(const std::string&) {
    OpenWindow(kFinalTitle, std::string(kFinalMessage));
}

} // namespace KES::ENLACER_lib
