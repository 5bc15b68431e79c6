#pragma once
// The failure path of reply processing: a failed request is sent again twice on its own, five
// seconds apart; the next four failures each wait for the user's reconnect in a connection-error
// window; the seventh gives the request up, fails every task item that can no longer be served,
// stops every network routine and opens the final "Connection LOST" window. A broken payload of
// a package item or a cached copy is an item failure instead (see BrokenPayload.h).
#include "net/ReplyHelpers.h"
#include "platform/scene/Routine.h"

#include <memory>
#include <string>

namespace KES::ENLACER_lib {

// The failure path for one processing entry; always removes the entry. Never fails.
void Procesar_Error(const PPPtr& PP);
// Waits 5 s; for an asset-server request after its first retry, counts an error against the
// asset server in use and waits for a new choice; then queues the request again (one more try,
// reconnecting) and makes the request that carries it the one the scheduler sends first.
platform::Routine Intentar_Descarga_de_nuevo(std::shared_ptr<DESCARGA_PENDIENTE> DP);
// Ends once nothing is queued, in transfer or waiting for processing; tests at its start and
// then every fourth frame.
platform::Routine Esperar_a_que_la_finalicen_las_descargas();

} // namespace KES::ENLACER_lib
