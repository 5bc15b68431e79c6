#pragma once
// What reply processing and the retry ladder keep between replies: the development switches, the
// connection-error sequence holding the link, the requests
// waiting to be sent again, and whether the link was given up for the run.
#include "net/DescargaPendiente.h"

#include <memory>
#include <string>
#include <vector>

namespace KES::ENLACER_lib {

struct ReplyState {
    // Development switches of the reply component.
    bool DebugResponse = false;
    bool DisableCacheOnEditor = false;
    // One-shot: the reply component lists the queued requests in the log at its next frame.
    bool LogDescargasPendientes = false;

    // The request of the connection-error window sequence that holds the link, if any.
    std::weak_ptr<DESCARGA_PENDIENTE> WindowSequenceDP;
    // Failed requests whose retry routine has not queued them again yet.
    std::vector<std::weak_ptr<DESCARGA_PENDIENTE>> Retrying;
    // Set by the final give-up: nothing more goes to the servers in this run.
    bool ConnectionGivenUp = false;
};

// The state of this run. Never fails.
ReplyState& Replies();
// Back to the start-up state (fresh state for a new run or test). Never fails.
void ResetReplyState();

} // namespace KES::ENLACER_lib
