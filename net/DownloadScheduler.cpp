#include "net/DownloadScheduler.h"

namespace KES::ENLACER_lib {

void ComenzarDescargasPendiente() {}

} // namespace KES::ENLACER_lib
