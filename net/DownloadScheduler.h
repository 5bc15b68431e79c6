#pragma once
// The per-frame start of queued downloads. The queue itself comes with the download work;
// until then there is nothing to start.
namespace KES::ENLACER_lib {

void ComenzarDescargasPendiente();

} // namespace KES::ENLACER_lib
