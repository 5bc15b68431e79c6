#pragma once
// The per-frame start of queued downloads (end of the late pass): up to the limit of
// simultaneous transfers, with a gap of at least five frames between batches of starts so that
// requests of the same few frames are gathered into packages first.
#include "net/DownloadRecords.h"

#include <memory>

namespace KES::ENLACER_lib {

// One step of the scheduler. While reconnecting only the request being retried starts; while
// the link is lost nothing starts. A request whose item is still in transfer waits for that
// transfer to end. Without a network host nothing starts (error logged). Never fails.
void ComenzarDescargasPendiente();
// Starts one request: a sender on GV.ENLACER.DownloaderMH, whose first step takes `DP` out of
// the pending table and lists its in-progress record before this returns. False (logged) when
// there is no host or no request.
bool DOWNLOAD_And_DECRYPT_XML(const std::shared_ptr<DESCARGA_PENDIENTE>& DP);

} // namespace KES::ENLACER_lib
