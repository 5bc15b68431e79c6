/*
 * Runs the editor for tissue presets: colour swatches, a texture picker, and loading and saving of
 * presets. The selected tissue belongs to HISTOLOGYS_Script; the methods that work on it copy the
 * index afresh and then use it on the shared table. Loads are only requested here: a task is
 * registered, an item is added to it, and the resource store is asked to find or download the
 * content for that item. onCreate must run first, since it makes the swatches that the refresh
 * paints without a test.
 */
#include "render/GUI_HISTOLOGY.h"

#include "annotation/LABELS_Script.h"
#include "composition/ContentAnchors.h"
#include "core/AtlasStage.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/GV_packs_TASKS.h"
#include "core/NumberText.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "interaction/GUI_TOOLS.h"
#include "net/CacheDeletion.h"
#include "net/Deserializador_Script.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Result.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Texture.h"
#include "platform/gui/Gui.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/AccionActual.h"
#include "render/HISTOLOGYS_Script.h"
#include "render/HistologyTable.h"
#include "render/PresetId.h"
#include "render/ShaderPack.h"
#include "render/ViewMODE_Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace HL = KES::HISTOLOGYS_lib;
using platform::Gui;
using platform::GuiRect;
using platform::GuiStyle;

namespace {

// A single pixel is enough for a flat colour at whatever size it is drawn.
std::shared_ptr<platform::Texture> Swatch() {
    auto t = std::make_shared<platform::Texture>(1, 1);
    t->filterMode = platform::FilterMode::Point;
    return t;
}

void Paint(platform::Texture& swatch, const glm::vec4& c) {
    swatch.setPixel(0, 0, platform::Color{c.r, c.g, c.b, c.a});
    swatch.apply();
}

// A whole number written plainly (an optional minus and digits), or none.
std::optional<long long> WholeNumber(const std::string& text) {
    long long v = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    // The whole text must be used up by the number: "12" and "-3" pass, while "12a", "+3", " 3",
    // an empty text and a number too large for the type give none.
    if (text.empty() || r.ec != std::errc{} || r.ptr != end) return std::nullopt;
    return v;
}

} // namespace

const std::vector<std::string>& GUI_HISTOLOGY::BasicTextureIds() {
    // Built on the first call and kept, so the returned reference stays valid and later calls cost
    // nothing.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> v{"x_HuesoCartilago_DIFF_s1024", "x_HuesoCartilago_BM_s1024"};
        // Both ends count: x_MC0_MC_s256 to x_MC22_MC_s256, 23 ids.
        for (int i = 0; i <= 22; ++i)
            v.push_back("x_MC" + std::to_string(i) + "_MC_s256");
        for (const char* id : {"x_SurfExample1_DIFF_s512",
                               "x_SurfExample2_DIFF_s512",
                               "x_SurfExample3_DIFF_s512",
                               "x_LittleMuscle1_DIFF_s32",
                               "x_LittleMuscle2_DIFF_s32",
                               "x_SurfExample1_BM_s512",
                               "x_SurfExample2_BM_s512",
                               "x_SurfExample3_BM_s512",
                               "x_LittleNoise1_BM_s64",
                               "x_LittleNoise2_BM_s64",
                               "x_LittleNoise3_BM_s64",
                               "x_FF0_DIFF_s512",
                               "x_FF0_BM_s512",
                               "x_FF0_AL_s512",
                               "x_FF1_DIFF_s512",
                               "x_FF1_BM_s512",
                               "x_FF1_AL_s512",
                               "x_FF3_DIFF_s512",
                               "x_FF3_BM_s512",
                               "x_FF3_AL_s512"})
            v.emplace_back(id);
        return v;
    }();
    return ids;
}

// Lookups that fail leave their pointers as they were, so the methods test them before use. The
// swatches are made in any case.
void GUI_HISTOLOGY::onCreate() {
    auto& own = sceneObject();
    GUI_CONTROLLER_Script = own.getComponentPtr<GUI_CONTROLLER>();
    GUI_TOOLS_Script = own.getComponentPtr<GUI_TOOLS>();
    auto& scene = platform::Scene::current();
    if (auto* camera = platform::Camera::main()) {
        AccionActual_Script = camera->sceneObject().getComponentPtr<AccionActual>();
        ViewMode_Script = camera->sceneObject().getComponentPtr<ViewMODE_Script>();
    }
    if (auto* d = scene.find("DESERIALIZADOR"))
        Deserializador_Script_ = d->getComponentPtr<Deserializador_Script>();
    if (auto* arrays = scene.find("ARRAYS")) {
        // The member bears the name of its class, so the leading :: is needed to reach the type.
        HISTOLOGYS_Script = arrays->getComponentPtr<::HISTOLOGYS_Script>();
        LABELS_Script = arrays->getComponentPtr<::LABELS_Script>();
        TEXTURES_Script = arrays->getComponentPtr<::TEXTURES_Script>();
    }
    if (!HISTOLOGYS_Script)
        platform::Log::warning("GUI_HISTOLOGY: no HISTOLOGYS_Script on ARRAYS; the editor is empty");
    for (auto* s :
         {&Swatche_Superficie_NORMAL, &Swatche_Trasero_NORMAL, &Swatche_Trasero_ColorTAC,
          &Swatche_Trasero_TAC, &Swatche_MatCapOverlayColor, &Swatche_MatCapColor, &Swatche_Fresnel_Color})
        *s = Swatch();
}

// The log gets the reason in any case; the flash message appears only when the GUI is there to
// show it.
void GUI_HISTOLOGY::Refuse(const std::string& why) {
    platform::Log::error("GUI_HISTOLOGY: " + why);
    if (GUI_CONTROLLER_Script && GUI_CONTROLLER_Script->GUI_FLASH_Script)
        GUI_CONTROLLER_Script->GUI_FLASH_Script->RefreshFlashMsg(why, 5.0f);
}

void GUI_HISTOLOGY::Aplicar_cambios_de_Histologia() {
    if (!HISTOLOGYS_Script) return;
    Current_INT_selected_histology = HISTOLOGYS_Script->Current_INT_selected_histology;
    HISTOLOGYS_Script->APLICAR_HISTOLOGIA_A_TODOS(Current_INT_selected_histology);
}

// Besides repainting the swatches this applies the selected tissue to all objects, so it is more
// than a redraw. An index outside the table or an empty entry ends it before anything is painted
// or applied.
void GUI_HISTOLOGY::Actualizar_GUI_del_Histology() {
    if (!HISTOLOGYS_Script) return;
    Current_INT_selected_histology = HISTOLOGYS_Script->Current_INT_selected_histology;
    const auto& table = HL::GAME_HISTOLOGYS();
    if (Current_INT_selected_histology < 0 ||
        Current_INT_selected_histology >= static_cast<int>(table.size()) ||
        !table[Current_INT_selected_histology])
        return;
    const auto& h = *table[Current_INT_selected_histology];
    Current_ID = h.ID();
    Paint(*Swatche_Superficie_NORMAL, h._Superficie_NORMAL);
    Paint(*Swatche_Trasero_NORMAL, h._Trasero_NORMAL);
    Paint(*Swatche_Trasero_ColorTAC, h._Trasero_ColorTAC);
    Paint(*Swatche_Trasero_TAC, h._Trasero_TAC);
    Paint(*Swatche_MatCapOverlayColor, h._MatCapOverlayColor);
    Paint(*Swatche_MatCapColor, h._MatCapColor);
    Paint(*Swatche_Fresnel_Color, h._Fresnel_Color);
    Aplicar_cambios_de_Histologia();
}

void GUI_HISTOLOGY::LoadAllBasicTextures() {
    // Raised when the textures are asked for, not when they have arrived.
    BasicTexturesLoaded = true;
    auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>(
        "BasicTexturesLoaded" + std::to_string(KES::Pack::TASKS().MultiTASKS_index)));
    if (!MT) {
        platform::Log::error(
            "GUI_HISTOLOGY: the task registry is full; the basic textures are not requested");
        return;
    }
    // All the items hang on one task, so the basic textures are tracked as a group.
    for (const auto& id : BasicTextureIds()) {
        auto TI = MT->Add_ITEM(
            std::make_shared<KES::TASK_lib::TASK_ITEM>(std::to_string(static_cast<int>(MT->Count)), id));
        KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(
            TI, id, KES::ENLACER_lib::Recipiente(std::vector<std::string>{"LOAD_TEXTURE"}),
            KES::ENLACER_lib::ATLAS_Instruction::DownloadTEXTURE);
    }
}

// True only in the pass in which a texture is clicked; PickedTexture_name and
// PickedTexture_texture then hold the choice and keep it until the next one.
bool GUI_HISTOLOGY::Picar_Textura(const GuiRect& rect, Tipe kind) {
    Gui::box(rect);
    // The registry is keyed by hash; the picker lists its textures by id so the order holds.
    std::vector<std::shared_ptr<KES::TEXTURES_lib::ATLAS_Texture>> found;
    for (const auto& [id, obj] : KES::Pack::RESOURCES().Resources_ARRAY.objs_dic)
        if (auto t = std::dynamic_pointer_cast<KES::TEXTURES_lib::ATLAS_Texture>(obj);
            t && t->textureTipe == kind)
            found.push_back(t);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->ID() < b->ID(); });
    // One row more than there are textures, for CANCEL. With 3 textures that is 4 rows of 100 and
    // a margin of 5, so the content is 405 high.
    const float n = static_cast<float>(found.size() + 1);
    scrollViewVector = Gui::beginScrollView(rect, scrollViewVector, {0, 0, 100, n * 100 + 5});
    bool picked = false;
    float k = 0;
    for (const auto& t : found) {
        if (Gui::button({5, k * 100 + 5, 95, 95}, platform::GuiContent(t->texture.get()))) {
            PickedTexture_name = t->ID();
            PickedTexture_texture = t->texture;
            picked = true;
        }
        ++k;
    }
    // k now equals the number of textures, so the button sits just below the last one. Cancelling
    // clears the flags of all four pickers, whichever one was open.
    if (Gui::button({5, k * 100 + 5, 95, 95}, "CANCEL")) {
        picar_Default_MainTex = picar_Default_BumpMap = picar_Default_AlphaTxT = picar_MatCap2 = false;
        picked = false;
    }
    // Must close the view opened above on every pass, which is why a pick sets a flag and does not
    // return at once.
    Gui::endScrollView();
    return picked;
}

// Accepts a bare number, completed with the given tissue, or a full id, taken as typed. Typing 7
// gives HIST#<tissue>#7.
platform::Result<std::string> GUI_HISTOLOGY::PresetIdFor(const std::string& typed, HL::HISTOLOGY tissue) {
    using Out = platform::Result<std::string>;
    const auto n = WholeNumber(typed);
    // Zero is accepted only as a single "0". Texts such as "-3" or "00" fall through to the full
    // id test.
    if (n && (*n > 0 || typed == "0")) {
        std::string id = "HIST#" + std::string(HL::HistologyName(tissue)) + "#" + typed;
        if (HL::IsPresetId(id)) return Out::success(std::move(id));
        return Out::failure("\"" + typed + "\" is too long a number for a preset id (at most nine digits)");
    }
    if (HL::IsPresetId(typed)) return Out::success(typed);
    return Out::failure("\"" + typed + "\" is not a preset id (HIST#<tissue>#<number>)");
}

// Returns once the request is made; the preset itself is delivered through the task item. The
// tissue travels with the request, so the answer can be matched to it even if the selection
// changes meanwhile.
void GUI_HISTOLOGY::Cargar_Preset_de_Histologia(const std::string& path, HL::HISTOLOGY tissue) {
    platform::Log::message(
        "Cargar_Preset_de_Histologia   " + path + "  " +
        std::to_string(HISTOLOGYS_Script ? HISTOLOGYS_Script->Current_INT_selected_histology : 0));
    // The random number makes it unlikely that two loads of one preset share a task name.
    auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>(
        "Cargar_Preset_de_Histologia  " + KES::NumberText::General(platform::Random::value())));
    if (!MT) {
        Refuse("the task registry is full; the preset is not requested");
        return;
    }
    // Add_ITEM is called on the task handed back by the registry, so the null test above has to
    // come first.
    auto TI = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main", path));
    KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(TI, path, KES::ENLACER_lib::Recipiente(tissue),
                                                      KES::ENLACER_lib::ATLAS_Instruction::DownloadHISTOLOGY);
}

void GUI_HISTOLOGY::Guardar_Preset_de_Histologia(const std::string& ID) {
    if (!HISTOLOGYS_Script) return;
    // Tested before anything is deleted, so a mistyped id costs no stored preset.
    if (!HL::IsPresetId(ID)) return Refuse("\"" + ID + "\" is not a preset id (HIST#<tissue>#<number>)");
    (void)KES::CACHE_lib::DeleteResource(KES::ENLACER_lib::ResourceInf(ID));
    // The loaded copy goes as well as the cached one, so neither can stand for the id with the old
    // content.
    KES::Pack::RESOURCES().Resources_ARRAY.Delete(ID);
    Current_INT_selected_histology = HISTOLOGYS_Script->Current_INT_selected_histology;
    const auto& table = HL::GAME_HISTOLOGYS();
    if (Current_INT_selected_histology < 0 ||
        Current_INT_selected_histology >= static_cast<int>(table.size()))
        return;
    const auto& h = table[Current_INT_selected_histology];
    if (!h) return;
    // The table's own entry takes the new id, and it does so before the save, which is given that
    // entry.
    h->SetID(ID);
    HISTOLOGYS_Script->Guardar_HISTOLOGIA(h);
}

void GUI_HISTOLOGY::MakeHISTOLOGY_window() {
    if (GUI_CONTROLLER_Script && GUI_CONTROLLER_Script->Skin) Gui::setSkin(*GUI_CONTROLLER_Script->Skin);
    // A copy, so changes to it would not reach the skin.
    GuiStyle style = Gui::skin().window;
    const std::string title =
        GUI_CONTROLLER_Script && GUI_CONTROLLER_Script->GUI_ATLAS ? "Panel de contenedores 3D" : "";
    // The returned rectangle is kept and passed in again on the next call, so a window that was
    // moved stays where it was put. The contents are drawn through the callback.
    HISTOLOGY_windowRectangle = Gui::window(
        window_number, HISTOLOGY_windowRectangle, [this](int id) { Cargar_Histology_Window(id); }, title,
        style);
}

// The id is ignored because this callback serves a single window.
void GUI_HISTOLOGY::Cargar_Histology_Window(int /*windowID*/) {
    MakeCONTENTS(HISTOLOGY_windowRectangle);
}
