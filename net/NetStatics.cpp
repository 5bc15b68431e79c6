/*
 * Puts the network library's shared counters back to their start-up values.
 */
#include "net/NetStatics.h"

namespace KES::ENLACER_lib {

void ResetStatics() {
    Tiempo_Entre_Intentos_De_Descarga = 5;
    BytesToDownload = 0;
}

} // namespace KES::ENLACER_lib
