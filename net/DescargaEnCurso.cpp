/*
 * Clears, copies and measures a transfer record. Reset and Copy carry on into the request held in
 * DP, while the speed update writes to the shared network pack.
 */
#include "net/DescargaEnCurso.h"

#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "net/DownloadSpeed.h"

namespace KES::ENLACER_lib {

void DESCARGA_EN_CURSO::Reset() {
    DataOrigin = DeC_DatOrigin::www;
    percent = 0;
    tiempo_esperado = 0;
    error = false;
    error_timelimit = false;
    OFFLINE_ERROR = false;
    ONLINE_ERROR = false;
    FORMAT_ERROR = false;
    WWWerror.reset();
    bytes.reset();
    error_message.clear();
    text.clear();
    // The request stays attached but loses its descriptor, so the key of this record becomes ""
    // from here on.
    if (DP) DP->Reset();
}

std::shared_ptr<DESCARGA_EN_CURSO> DESCARGA_EN_CURSO::Copy() const {
    auto copy = std::make_shared<DESCARGA_EN_CURSO>(*this);
    // The member-wise copy still shares the request; without this, resetting one record would also
    // clear the other's.
    if (DP) copy->DP = DP->Copy();
    return copy;
}

void DESCARGA_EN_CURSO::CalculateDownloadSpeed() const {
    auto& net = Pack::ENLACER();
    const double length = bytes ? static_cast<double>(bytes->size()) : 0.0;
    net.AverageSpeed =
        NextAverageSpeed(net.AverageSpeed, length, tiempo_esperado, net.Minimum_Bytes_per_Second);
}

} // namespace KES::ENLACER_lib
