#pragma once
// The records of the download tables. Their fields come with the download queue; the global
// network pack only holds them.
#include <memory>
#include <string>

namespace KES::ENLACER_lib {

class DESCARGA_PENDIENTE {};
class DESCARGA_EN_CURSO {};
class ATLAS_PendienteDeProcesamiento {};
class ATLAS_Assetbundle_loaded2 {};

struct AssetServer {
    std::string domain;
};

} // namespace KES::ENLACER_lib
