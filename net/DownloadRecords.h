#pragma once
// The records of the download tables and the table types that the network pack holds.
#include "net/AssetServer.h"
#include "net/AtlasAssetbundleLoaded.h"
#include "net/DescargaEnCurso.h"
#include "net/DescargaPendiente.h"
#include "net/PendienteDeProcesamiento.h"
#include "net/PendingTable.h"
#include "net/SlotTable.h"
#include "net/SubPaquete.h"

#include <memory>

namespace KES::ENLACER_lib {

using InProgressTable = SlotTable<std::shared_ptr<DESCARGA_EN_CURSO>>;
using ProcessingTable = SlotTable<std::shared_ptr<ATLAS_PendienteDeProcesamiento>>;

} // namespace KES::ENLACER_lib
