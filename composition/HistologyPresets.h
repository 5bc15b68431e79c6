#pragma once
// What the histology receiver asks of the table of tissue presets. The component that keeps
// the table (on "ARRAYS") implements it; with none in the scene, preset records that arrive
// are only handed over to their task items.
#include "platform/base/Result.h"
#include "render/AtlasHistology.h"
#include "render/HistologyNames.h"

#include <memory>
#include <string_view>

namespace KES::HISTOLOGYS_lib {

class HistologyPresets {
  public:
    virtual ~HistologyPresets() = default;
    // Reads the record's document text into its values; fails with the reason, and then no
    // preset takes any of its values. Called once per record.
    virtual platform::Result<bool> Deserializar_HISTOLOGY_Str(ATLAS_Histology& record) = 0;
    // The preset of a tissue; nullptr when the table has none.
    virtual std::shared_ptr<ATLAS_Histology> Tejido2GameHist(HISTOLOGY tissue) = 0;
    // The preset of the tissue whose member name is `name`; nullptr when none.
    virtual std::shared_ptr<ATLAS_Histology> HistologyName2GameHist(std::string_view name) = 0;
    // Copies a read record into a preset of the table.
    virtual void SetGameHistology(ATLAS_Histology& preset, const ATLAS_Histology& record) = 0;
};

} // namespace KES::HISTOLOGYS_lib
