#pragma once
// The connection-error windows of the retry ladder, opened and closed through the error-window
// callbacks of GV.ENLACER: the waiting window (until the user asks to reconnect), the
// reconnecting window, and the final "Connection LOST" window.
#include "net/DescargaPendiente.h"
#include "platform/scene/Routine.h"

#include <memory>
#include <string>
#include <string_view>

namespace KES::ENLACER_lib {

inline constexpr std::string_view kConnectionErrorTitle =
    "#ES Imposible conectar con el servidor ES##EN  Unable to connect to server  EN#";
inline constexpr std::string_view kReconnectingMessage = "Reconnecting...";
inline constexpr std::string_view kFinalTitle = "Connection LOST";
inline constexpr std::string_view kFinalMessage = "Please try again later";

// The waiting window's bilingual message with the failure text in both languages. Never fails.
std::string ConnectionErrorMessage(const std::string& failure);

// One connection-error sequence: waits while another request's sequence holds the lost link
// (then without a window of its own), marks the link lost for `DP`, keeps the waiting window
// open until reconnect is asked for, starts the retry and closes the window once the link is no
// longer lost. Never fails.
platform::Routine Show_SSW_Sub(std::shared_ptr<DESCARGA_PENDIENTE> DP, std::string error_msg);
// Starts Show_SSW_Sub on the network host; without one the request fails at once (logged).
void Show_SSW(const std::shared_ptr<DESCARGA_PENDIENTE>& DP, const std::string& error_msg);
// Re-opens the waiting window every second until GV.ENLACER.Reconnecting, then opens the
// reconnecting window and ends. `Wait` and `DP` are not used.
platform::Routine Show_SSW_CrearInterfaz(float Wait, std::shared_ptr<DESCARGA_PENDIENTE> DP,
                                         std::string error_msg);
// Closes the error window in the first frame in which the link is no longer lost.
platform::Routine Show_SSW_Restaurar(std::shared_ptr<DESCARGA_PENDIENTE> DP);
// Opens the final window (no back button); the argument is not used. Never fails.
void Show_SCE(const std::string& ConnectionError_msg);

} // namespace KES::ENLACER_lib
