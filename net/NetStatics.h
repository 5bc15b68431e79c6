#pragma once
// The static fields of the network library that are not in the network pack.
namespace KES::ENLACER_lib {

// The scheduler's gap counter: frames to wait before the next starts (5 at start-up).
inline int Tiempo_Entre_Intentos_De_Descarga = 5;
// Kilobytes of package estimates in transfer: raised by the sender, lowered by the reply check.
inline float BytesToDownload = 0;

// Back to the start-up values (fresh state for a new run or test). Never fails.
void ResetStatics();

} // namespace KES::ENLACER_lib
