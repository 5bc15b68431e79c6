#pragma once
// A histology (material preset) record; its reader comes with the rendering subsystem.
#include "core/AtlasObject.h"
#include "render/HistologyNames.h"

namespace KES::HISTOLOGYS_lib {

class ATLAS_Histology : public ATLAS_OBJECT {
  public:
    ATLAS_Histology() = default;
    explicit ATLAS_Histology(const std::string& id) { SetID(id); }
    std::string shader = "SUPERSHADER";
    bool IsInScene = false;
    HISTOLOGY Tejido = HISTOLOGY::UNDEFINED;
};

} // namespace KES::HISTOLOGYS_lib
