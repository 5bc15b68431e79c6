// The histology editor's panel as drawn in each GUI pass: tissue chooser, shader buttons, colour
// rows, texture slots and picker, texture offsets, shading sliders and the preset id.
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "platform/gfx/Texture.h"
#include "platform/gui/Gui.h"
#include "render/GUI_HISTOLOGY.h"
#include "render/HISTOLOGYS_Script.h"
#include "render/HistologyTable.h"
#include "render/ShaderPack.h"

#include <charconv>
#include <cmath>

namespace HL = KES::HISTOLOGYS_lib;
using platform::Gui;
using platform::GuiRect;
using platform::GuiStyle;

namespace {

constexpr int kLastTissue = HL::kHistologyCount - 1;

// Looks up the slot of the selected tissue for drawing, giving nullptr for a missing script, a
// selection outside the table or an empty slot. Both MakeCONTENTS and TissueChooser go through it,
// so neither indexes the table itself. The pointer is non-owning: the table keeps the slot alive.
HL::ATLAS_Histology* Edited(const HISTOLOGYS_Script* h) {
    const auto& table = HL::GAME_HISTOLOGYS();
    // The order matters: the null test must precede the reads of the selection, and both ends are
    // checked before the table is indexed below.
    if (!h || h->Current_INT_selected_histology < 0 ||
        h->Current_INT_selected_histology >= static_cast<int>(table.size()))
        return nullptr;
    return table[h->Current_INT_selected_histology].get();
}

// Works on a copy of the skin's button style, so colouring one swatch leaves the other buttons
// alone. Pixel (0, 0) stands for the whole swatch.
GuiStyle SwatchStyle(const platform::Texture& swatch) {
    GuiStyle s = Gui::skin().button;
    s.fontSize = 10;
    s.alignment = platform::TextAnchor::MiddleCenter;
    const platform::Color c = swatch.getPixel(0, 0);
    // All three states get the same colour, so the swatch keeps showing the tissue's colour while
    // hovered or pressed.
    for (auto* state : {&s.normal, &s.hover, &s.active}) {
        state->background = c;
        state->text = platform::Color{1.0f, 1.0f, 1.0f, 1.0f};
    }
    return s;
}

// Shows the value rounded to a whole number and returns what the text then holds. Unusable text,
// such as an empty field, a lone "-" or "12a", gives back the rounded value: 12.4 is shown as
// "12", and typing "12a" still returns 12.
int IntField(const GuiRect& r, float value) {
    const long long shown = std::llround(value);
    const std::string typed = Gui::textField(r, std::to_string(shown));
    long long v = 0;
    const char* end = typed.data() + typed.size();
    const auto res = std::from_chars(typed.data(), end, v);
    // from_chars stops at the first non-digit without reporting an error, so the comparison with
    // end is what rejects trailing characters.
    if (typed.empty() || res.ec != std::errc{} || res.ptr != end) return static_cast<int>(shown);
    return static_cast<int>(v);
}

} // namespace

// Runs one pass over the selected tissue. The early returns all come before beginGroup, which
// keeps it paired with endGroup. The tissue is fixed at the top and handed to each section, and
// the objects are updated once at the end.
void GUI_HISTOLOGY::MakeCONTENTS(const GuiRect& /*WindowRect*/) {
    if (!BasicTexturesLoaded) LoadAllBasicTextures();
    if (!HISTOLOGYS_Script) return;
    const int index = HISTOLOGYS_Script->Current_INT_selected_histology;
    HL::ATLAS_Histology* h = Edited(HISTOLOGYS_Script);
    if (!h) return;
    // Cleared before the first control so that the test after endGroup concerns this panel's
    // controls.
    Gui::setChanged(false);
    Gui::beginGroup({0, 25, 800, 800});
    TissueChooser(index);
    // The chooser may have moved on; the rest of this pass still edits the tissue read above.
    if (Gui::button({5, 35, 90, 20}, "Transparente")) h->_Shader = "FragTRANS";
    if (Gui::button({105, 35, 90, 20}, "Opaco")) {
        // The pack's shader may be absent; the literal name then serves, so _Shader is set either
        // way.
        const auto& shader = KES::Pack::SHADERs().shader_MS_Surf_CullBack;
        h->_Shader = shader ? shader->name() : "MS_Surf_CullBack";
    }
    ColourRows(*h);
    TextureSlots(*h);
    OffsetFields(*h);
    Sliders(*h);
    PresetButtons(*h);
    Gui::endGroup();
    // Uses the index read at the top, not the current selection: if ">" moved from 3 to 4 in this
    // pass, the edits were made to 3 and 3 is applied.
    if (Gui::changed()) HISTOLOGYS_Script->APLICAR_HISTOLOGIA_A_TODOS(index);
    // A new super saturation touches tissues 0 to 85, not just the edited one, and remembering the
    // value afterwards limits this to one run per change.
    if (HISTOLOGYS_Script->SuperSaturation != Last_SuperSaturation) {
        // Every tissue but the last (the skin).
        for (int i = 0; i < kLastTissue; ++i)
            HISTOLOGYS_Script->APLICAR_HISTOLOGIA_A_TODOS(i);
        Last_SuperSaturation = HISTOLOGYS_Script->SuperSaturation;
    }
}

void GUI_HISTOLOGY::TissueChooser(int index) {
    const HL::ATLAS_Histology* h = Edited(HISTOLOGYS_Script);
    Gui::box({15, 0, 170, 25}, std::string(h ? HL::HistologyName(h->Tejido) : ""));
    // The button call stands first so that it is drawn even at the end of the range, where the
    // index test only blocks the step. Swapping the operands would make "<" vanish at tissue 0 and
    // ">" at tissue 86.
    if (Gui::button({0, 0, 20, 25}, "<") && index > 0) {
        HISTOLOGYS_Script->Current_INT_selected_histology = index - 1;
        Actualizar_GUI_del_Histology();
    }
    if (Gui::button({180, 0, 20, 25}, ">") && index < kLastTissue) {
        HISTOLOGYS_Script->Current_INT_selected_histology = index + 1;
        Actualizar_GUI_del_Histology();
    }
}

// Each row ties a colour of the tissue to the editor's swatch texture through member pointers, so
// a new colour needs only a new row. The swatch button is display only, as its result is ignored;
// "Copiar" writes the stage's current colour into the field.
void GUI_HISTOLOGY::ColourRows(HL::ATLAS_Histology& h) {
    struct Row {
        const char* label;
        GuiRect swatch, copy;
        glm::vec4 HL::ATLAS_Histology::*field;
        std::shared_ptr<platform::Texture> GUI_HISTOLOGY::*texture;
    };
    static const Row rows[] = {
        {"Superficie",
         {0, 64, 100, 17},
         {100, 64, 100, 17},
         &HL::ATLAS_Histology::_Superficie_NORMAL,
         &GUI_HISTOLOGY::Swatche_Superficie_NORMAL},
        {"Corte NORMAL",
         {0, 89, 100, 17},
         {100, 89, 100, 17},
         &HL::ATLAS_Histology::_Trasero_NORMAL,
         &GUI_HISTOLOGY::Swatche_Trasero_NORMAL},
        {"Corte COLOR TAC",
         {0, 114, 100, 17},
         {100, 114, 100, 17},
         &HL::ATLAS_Histology::_Trasero_ColorTAC,
         &GUI_HISTOLOGY::Swatche_Trasero_ColorTAC},
        {"Corte TAC",
         {0, 139, 100, 17},
         {100, 139, 100, 17},
         &HL::ATLAS_Histology::_Trasero_TAC,
         &GUI_HISTOLOGY::Swatche_Trasero_TAC},
        {"MatCapOverlayColor",
         {5, 365, 40, 17},
         {45, 365, 50, 17},
         &HL::ATLAS_Histology::_MatCapOverlayColor,
         &GUI_HISTOLOGY::Swatche_MatCapOverlayColor},
        {"MatCapColor",
         {5, 385, 40, 17},
         {45, 385, 50, 17},
         &HL::ATLAS_Histology::_MatCapColor,
         &GUI_HISTOLOGY::Swatche_MatCapColor},
        {"Fresnel",
         {5, 405, 40, 17},
         {45, 405, 50, 17},
         &HL::ATLAS_Histology::_Fresnel_Color,
         &GUI_HISTOLOGY::Swatche_Fresnel_Color},
    };
    for (const Row& row : rows) {
        const auto& swatch = this->*row.texture;
        Gui::button(row.swatch, row.label, SwatchStyle(*swatch));
        if (Gui::button(row.copy, "Copiar")) {
            h.*row.field = KES::Pack::STAGEs().main.ACT.CurrentColor;
            Actualizar_GUI_del_Histology();
        }
    }
}

// Choosing a texture spans several passes: a click raises the slot's flag, the picker is then
// drawn in each pass while the flag is up, and a completed pick lowers it.
void GUI_HISTOLOGY::TextureSlots(HL::ATLAS_Histology& h) {
    struct Slot {
        GuiRect rect;
        bool GUI_HISTOLOGY::*flag;
        Tipe kind;
        std::shared_ptr<platform::Texture> HL::ATLAS_Histology::*texture;
        std::string HL::ATLAS_Histology::*name;
    };
    static const Slot slots[] = {
        {{0, 165, 60, 90},
         &GUI_HISTOLOGY::picar_Default_MainTex,
         Tipe::Surface,
         &HL::ATLAS_Histology::Default_MainTex,
         &HL::ATLAS_Histology::Default_MainTex_NAME},
        {{60, 165, 60, 90},
         &GUI_HISTOLOGY::picar_Default_BumpMap,
         Tipe::Bumpmap,
         &HL::ATLAS_Histology::Default_BumpMap,
         &HL::ATLAS_Histology::Default_BumpMap_NAME},
        {{120, 165, 60, 90},
         &GUI_HISTOLOGY::picar_Default_AlphaTxT,
         Tipe::Alpha,
         &HL::ATLAS_Histology::Default_AlphaTxT,
         &HL::ATLAS_Histology::Default_AlphaTxT_NAME},
        {{5, 290, 95, 75},
         &GUI_HISTOLOGY::picar_MatCap2,
         Tipe::MatCap,
         &HL::ATLAS_Histology::MatCap2,
         &HL::ATLAS_Histology::_MatCap2_NAME},
    };
    for (const Slot& slot : slots)
        if (Gui::button(slot.rect, platform::GuiContent((h.*slot.texture).get()), Gui::skin().box))
            this->*slot.flag = true;
    for (const Slot& slot : slots) {
        // The flag is tested first, so the picker is drawn only for a slot that asked for it. The
        // Picked fields are read only after it returns true.
        if (!(this->*slot.flag) || !Picar_Textura({210, 0, 120, 390}, slot.kind)) continue;
        this->*slot.flag = false;
        h.*slot.name = PickedTexture_name;
        h.*slot.texture = PickedTexture_texture;
        Aplicar_cambios_de_Histologia();
    }
}

void GUI_HISTOLOGY::OffsetFields(HL::ATLAS_Histology& h) {
    glm::vec2* offsets[] = {&h.Default_MainTex_uv, &h.Default_BumpMap_uv, &h.Default_AlphaTxT_uv};
    for (int i = 0; i < 6; ++i) {
        // i / 2 picks the texture and i % 2 the component: i = 3 edits the second component of the
        // bump map offset, drawn at x = 90. The rounded value is written back in every pass, so a
        // stored 2.6 becomes 3.
        float& v = (*offsets[i / 2])[i % 2];
        v = static_cast<float>(IntField({static_cast<float>(i * 30), 270, 30, 15}, v));
    }
}

void GUI_HISTOLOGY::Sliders(HL::ATLAS_Histology& h) {
    struct Row {
        const char* label;
        float y;
        float HL::ATLAS_Histology::*field;
        float low, high;
    };
    static const Row rows[] = {
        {"Entorno", 292, &HL::ATLAS_Histology::_Potencia_reflections, -2, 2},
        {"Brillo", 308, &HL::ATLAS_Histology::_Brillo, -1, 1},
        {"Contraste", 324, &HL::ATLAS_Histology::_Contraste, 0, 2},
        {"Fresnel", 340, &HL::ATLAS_Histology::_Fresnel_Negro, 0, 1},
        {"Specular", 356, &HL::ATLAS_Histology::_Specular, 0, 4},
        {"Gloss", 372, &HL::ATLAS_Histology::_Gloss, 0, 4},
        {"Alpha", 388, &HL::ATLAS_Histology::_Alpha, -1, 1},
    };
    GuiStyle small = Gui::skin().label;
    small.fontSize = 9;
    for (const Row& row : rows) {
        Gui::label({105, row.y, 95, 15}, row.label, small);
        h.*row.field = Gui::horizontalSlider({105, row.y + 4, 90, 15}, h.*row.field, row.low, row.high);
    }
}

// Both buttons are drawn before the early return, so neither disappears when the other is pressed.
// PresetIdFor turns the typed text into the id to use; on failure its error goes to Refuse and
// nothing is loaded or saved.
void GUI_HISTOLOGY::PresetButtons(HL::ATLAS_Histology& h) {
    Gui::label({20, 415, 120, 25}, h.ID());
    Current_ID = Gui::textField({20, 435, 120, 25}, Current_ID);
    const bool load = Gui::button({140, 435, 55, 25}, "CARGAR");
    const bool save = Gui::button({140, 470, 55, 25}, "GUARDAR");
    if (!load && !save) return;
    const auto id = PresetIdFor(Current_ID, h.Tejido);
    if (!id) return Refuse(id.error);
    // Written back so the text field shows the id actually used.
    Current_ID = id.value;
    if (load) {
        Cargar_Preset_de_Histologia(id.value, h.Tejido);
        // Loading is followed by applying the changes; saving leaves the material as it is and
        // needs no such step.
        Aplicar_cambios_de_Histologia();
    } else {
        Guardar_Preset_de_Histologia(id.value);
    }
}
