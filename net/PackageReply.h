#pragma once
// Package replies: every item of a "PAQUETE" reply that the package request asked for becomes a
// reply of its own and is processed at once (large items of a freezing package are parked).
// Items the reply leaves out fail their sub-request's task item; an item that cannot be read
// takes the failure path of a failed reply.
#include "core/EncBytes.h"
#include "net/ReplyHelpers.h"
#include "platform/scene/Routine.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace KES::ENLACER_lib {

// The text every item record carries instead of its reply text.
inline constexpr std::string_view kPackageItemText = "DATA TEXT is deactivated, use DATA BYTES";
// The failure text of a sub-request that the package reply left out.
inline constexpr std::string_view kNotInPackageReply = "not in the package reply";

// The package routine: handles every item in its first step, then completes every sub-request
// that got no item (error "not in the package reply", its receivers served a not-found marker), resets the
// package's transfer record, waits one frame and ends. Never fails.
platform::Routine Deserializar_PAQUETE_SUBFUCNTION_Str(std::string PaqString, PPPtr PP);
// Starts the package routine on the network host (at once without one). Never fails.
void Deserializar_PAQUETE(std::string PaqString, const PPPtr& PP);
// The same for a package left in its reply bytes (well-formed UTF-8), read where they are.
void Deserializar_PAQUETE(ENC_lib::Bytes PaqBytes, const PPPtr& PP);
// Item `i` with its decoded id and payload text: true when it was taken (processed, parked, or
// handed to the failure path as broken); false when the request has no sub-request for it (logged).
bool SubPaq_Handler(const PPPtr& PP, std::size_t i, const std::string& fileID, std::string_view bytes_text);

} // namespace KES::ENLACER_lib
