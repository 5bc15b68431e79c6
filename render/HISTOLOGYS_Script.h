#pragma once
// The histology controller on "ARRAYS": applies the table's presets to the structures of the
// scene and saves a preset to the servers. The histology editor works through its fields, and
// the preset receiver through the table it keeps.
#include "composition/HistologyPresets.h"
#include "platform/base/Result.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "render/AtlasHistology.h"

#include <memory>
#include <string>

class HISTOLOGYS_Script : public platform::Component, public KES::HISTOLOGYS_lib::HistologyPresets {
  public:
    using HistologyPtr = std::shared_ptr<KES::HISTOLOGYS_lib::ATLAS_Histology>;

    // Tissue value (table index) shown in the editor; picking a structure sets it.
    int32_t Current_INT_selected_histology = 0;
    std::string PickedTexture_name;
    std::shared_ptr<platform::Texture> PickedTexture_texture;
    // Global saturation watched by the editor. Nothing writes it, so it stays 0.
    float SuperSaturation = 0;

    // Marks the table slots whose tissue some in-play structure has.
    void CHECK_HISTOLOGYS_IN_ESCENE();
    // The scene check, then every slot in the scene is given to its structures, in table order.
    void Aplicar_Todas_Las_Histologias();
    // Gives the slot at `index` to the in-play structures of its tissue.
    void APLICAR_HISTOLOGIA_A_TODOS(int index);
    // Starts the save of `h` under its preset id; an id that is not a preset id is refused
    // with an error log and nothing is sent.
    void Guardar_HISTOLOGIA(const HistologyPtr& h);

    // The table, for the preset receiver.
    platform::Result<bool> Deserializar_HISTOLOGY_Str(KES::HISTOLOGYS_lib::ATLAS_Histology& record) override;
    HistologyPtr Tejido2GameHist(KES::HISTOLOGYS_lib::HISTOLOGY tissue) override;
    HistologyPtr HistologyName2GameHist(std::string_view name) override;
    void SetGameHistology(KES::HISTOLOGYS_lib::ATLAS_Histology& preset,
                          const KES::HISTOLOGYS_lib::ATLAS_Histology& record) override;

  private:
    platform::Routine Guardar_HISTOLOGIA_CORR(HistologyPtr h);
};
