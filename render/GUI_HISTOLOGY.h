#pragma once
// The histology editor (on "GUI"): picks a tissue, sets its seven colours from the colour picker,
// its four textures from the registry and its seven shading values, and loads or saves its
// preset. Every change is applied at once to the in-play objects of that tissue. Drawn by the GUI
// shell's histology side panel.
#include "composition/AtlasTexture.h"
#include "platform/base/Result.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"
#include "render/AtlasHistology.h"
#include "render/HistologyNames.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Texture;
}

class AccionActual;
class Deserializador_Script;
class GUI_CONTROLLER;
class GUI_TOOLS;
class HISTOLOGYS_Script;
class LABELS_Script;
class TEXTURES_Script;
class ViewMODE_Script;

class GUI_HISTOLOGY : public platform::Component {
  public:
    using Tipe = KES::TEXTURES_lib::TextureTipe;
    // The textures the picker offers from the start, requested once per run.
    static const std::vector<std::string>& BasicTextureIds();

    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;
    GUI_TOOLS* GUI_TOOLS_Script = nullptr;
    AccionActual* AccionActual_Script = nullptr;
    ViewMODE_Script* ViewMode_Script = nullptr;
    Deserializador_Script* Deserializador_Script_ = nullptr;
    ::HISTOLOGYS_Script* HISTOLOGYS_Script = nullptr;
    ::LABELS_Script* LABELS_Script = nullptr;
    ::TEXTURES_Script* TEXTURES_Script = nullptr;
    platform::GuiRect HISTOLOGY_windowRectangle{600, 40, 400, 570};
    int window_number = 14;
    std::shared_ptr<platform::Texture> Swatche_Superficie_NORMAL, Swatche_Trasero_NORMAL,
        Swatche_Trasero_ColorTAC, Swatche_Trasero_TAC, Swatche_MatCapOverlayColor, Swatche_MatCapColor,
        Swatche_Fresnel_Color;
    bool picar_Default_MainTex = false, picar_Default_BumpMap = false, picar_Default_AlphaTxT = false,
         picar_MatCap2 = false;
    std::string PickedTexture_name;
    std::shared_ptr<platform::Texture> PickedTexture_texture;
    glm::vec2 scrollViewVector{0.0f};
    int Current_INT_selected_histology = 0;
    std::string Current_ID;
    float Last_SuperSaturation = 0;
    bool BasicTexturesLoaded = false;

    void onCreate() override;

    void MakeCONTENTS(const platform::GuiRect& WindowRect);
    void Actualizar_GUI_del_Histology();
    void Aplicar_cambios_de_Histologia();
    void LoadAllBasicTextures();
    bool Picar_Textura(const platform::GuiRect& ScrollView_Rect, Tipe tipo_buscado);
    void Cargar_Preset_de_Histologia(const std::string& Path_del_archivo_online,
                                     KES::HISTOLOGYS_lib::HISTOLOGY Current_histology);
    void Guardar_Preset_de_Histologia(const std::string& ID);
    void MakeHISTOLOGY_window();
    void Cargar_Histology_Window(int windowID);

    // The preset id the load and save buttons use for the typed text: a whole number 0 or above
    // becomes "HIST#" + tissue + "#" + number; anything else must already be such an id. Either
    // way the id must pass the preset id rule; other text, which could name any file on the
    // server or in the cache, fails with the reason.
    static platform::Result<std::string> PresetIdFor(const std::string& typed,
                                                     KES::HISTOLOGYS_lib::HISTOLOGY tissue);

  private:
    void TissueChooser(int index);
    void ColourRows(KES::HISTOLOGYS_lib::ATLAS_Histology& h);
    void TextureSlots(KES::HISTOLOGYS_lib::ATLAS_Histology& h);
    void OffsetFields(KES::HISTOLOGYS_lib::ATLAS_Histology& h);
    void Sliders(KES::HISTOLOGYS_lib::ATLAS_Histology& h);
    void PresetButtons(KES::HISTOLOGYS_lib::ATLAS_Histology& h);
    void Refuse(const std::string& why);
};
