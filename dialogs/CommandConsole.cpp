// The settings panel's hidden console: one run waits a second, then looks Param1 up in the
// command table below and performs the row it names, with Param2 and Param3 as arguments. Each
// row gives its command text, how Param1 is compared with it (exactly as typed, upper-cased, or
// upper-cased and trimmed) and its handler; the one row whose request must be answered before
// the run ends also names what the answer does.
#include "browser/GUI_IMGCREATOR.h"
#include "composition/AtlasEstructure.h"
#include "composition/COMPS_Script.h"
#include "core/AtlasStage.h"
#include "core/EncDigest.h"
#include "core/EncUrlEscape.h"
#include "core/GV_packs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/MultiTASK.h"
#include "core/NumberText.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "core/TaskItem.h"
#include "dialogs/ConsoleCommands.h"
#include "dialogs/GUI_AJUSTES.h"
#include "dialogs/TextTrim.h"
#include "gui/GUI_CONTROLLER.h"
#include "net/AssetServerPick.h"
#include "net/AtlasInstruction.h"
#include "net/CacheMaintenance.h"
#include "net/ComunicateWithSever.h"
#include "net/Recipiente.h"
#include "net/ServerChoice.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/Application.h"
#include "platform/system/SystemInfo.h"
#include "platform/system/SystemLanguage.h"
#include "render/ScreenShot_Script.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {
namespace D = KES::DIALOGS_lib;
using KES::ENLACER_lib::ATLAS_Instruction;
using KES::ENLACER_lib::Recipiente;
using Item = std::shared_ptr<KES::TASK_lib::TASK_ITEM>;
using MTPtr = std::shared_ptr<KES::TASK_lib::MultiTASK>;

// The lambda takes unsigned char because toupper is undefined for negative values, which bytes of
// non-ASCII text can be where char is signed.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// The objects in play, in slot order up to the first empty slot.
template <class F> void ForEachInPlay(F&& f) {
    for (const auto& OD : KES::Pack::STAGEs().main.GOs.InPlay.Get_objs()) {
        if (!OD) break;
        // An object without informacion is skipped but does not end the walk, so the callbacks may
        // use informacion untested.
        if (OD->informacion) f(*OD);
    }
}

void FetchTexture(const MTPtr& MT, const std::string& taskId, const std::string& id,
                  const std::string& visible, const char* kind) {
    // The request gets its own item in the run's multi-task. taskId names that item and id names
    // the texture; they differ when one texture goes to several objects.
    auto item = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>(taskId, id));
    KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(
        item, id, Recipiente(std::vector<std::string>{"ESTRUCTURE", visible, kind}),
        ATLAS_Instruction::DownloadTEXTURE);
}

// Every object's texture of one kind one size up or down, fetched again even when unchanged.
void StepTextures(const MTPtr& MT, const char* kind, bool up) {
    // Comparing through std::string compares the text and not the pointers. A kind other than
    // MainTxt and BumpMap falls through to the alpha texture.
    ForEachInPlay([&](KES::ObjDat& OD) {
        auto& info = *OD.informacion;
        std::string& field = std::string(kind) == "MainTxt"   ? info.MainTxt_ID
                             : std::string(kind) == "BumpMap" ? info.BumpMap_ID
                                                              : info.AlphaTxt_ID;
        // The new id is stored in the object before the fetch: "x_s512" stepped up becomes
        // "x_s1024", while "x_s4096" stays as it is.
        field = D::StepTextureSize(field, up);
        FetchTexture(MT, field, field, info.ID(), kind);
    });
}

// Every object's second texture of one kind set to `id`, or cleared when `id` is empty.
void AlternativeTextures(const MTPtr& MT, const std::string& command, const std::string& id) {
    // The kind and the field are picked by two separate chains that must stay in step; otherwise a
    // texture would be stored under one kind and fetched as another.
    ForEachInPlay([&](KES::ObjDat& OD) {
        auto& A = OD.AdH;
        const char* kind = command == "ALTERNATIVE_MAINTXT"   ? "MainTxt_2nd"
                           : command == "ALTERNATIVE_BUMPMAP" ? "BumpMap_2nd"
                                                              : "AlphaTxt_2nd";
        std::string& field = command == "ALTERNATIVE_MAINTXT"   ? A.MainTxt_2nd_ID
                             : command == "ALTERNATIVE_BUMPMAP" ? A.BumpMap_2nd_ID
                                                                : A.AlphaTxt_2nd_ID;
        field = id;
        if (!id.empty()) {
            // The same id goes to each object, so the item count is appended to tell the task ids
            // apart: with a count of 2, "x" becomes "x_2".
            FetchTexture(MT, id + "_" + std::to_string(static_cast<int>(MT->Count)), id, OD.informacion->ID(),
                         kind);
            // This leaves only the lambda; the walk goes on with the next object.
            return;
        }
        // By now the stored id is empty. The texture pointer is cleared as well before the
        // refresh, so the refresh finds neither of them.
        if (command == "ALTERNATIVE_MAINTXT") {
            A.Default_MainTex = nullptr;
            A.Refresh_MainTxt();
        } else if (command == "ALTERNATIVE_BUMPMAP") {
            A.Default_BumpMap = nullptr;
            A.Refresh_BumpMap();
        } else {
            A._AlphaTxT = nullptr;
            A.Refresh_AlphaTxt();
        }
    });
}

// Every stored choice goes, except the user's local creations.
void DeletePreferences() {
    // Kept are the key "creations" and keys that begin with "CREATION#", in exactly this case. The
    // consent answer under "PrivacyPolicy" is among those deleted. The store is saved before the
    // quit is requested.
    auto& store = platform::SettingsStore::instance();
    for (const auto& key : store.keys())
        if (key != "creations" && key.rfind("CREATION#", 0) != 0) store.deleteKey(key);
    (void)store.save();
    platform::Log::message("Console: preferences deleted; quitting");
    platform::Application::requestQuit();
}

// Each logo flips its own state, so two that differ before will differ after. A name that is not
// found is passed over.
void ToggleLogos() {
    auto& scene = platform::Scene::current();
    for (const char* name : {"LOGO", "LOGO_LabelMark_Center"})
        if (auto* logo = scene.find(name)) logo->active = !logo->active;
}

// What a handler works on: the panel's fields and peers, and the run's multi-task and item.
struct ConsoleRun {
    // The panel is held by reference and gui may be null, so the handlers that use gui test it
    // first. The object lives in the routine of ParseParameters_CORR and so survives its waits.
    GUI_AJUSTES& panel;
    GUI_CONTROLLER* gui;
    MTPtr MT;
    Item main;
};

// Starts the loading on the COMPS script and returns at once; the console run does not wait for
// it. The shared MT is handed on, so the load can add to this run's multi-task.
void Load(ConsoleRun& r, const std::string& id) {
    if (auto* comps = r.panel.COMPS_Script_)
        comps->startRoutine(comps->Cargar_Estructura_MANUALMENTE(id, r.MT));
}

void PersonalMenu(ConsoleRun& r) {
    if (r.gui) r.gui->GUI_PERSONAL = true;
}

void LoadOne(ConsoleRun& r) {
    Load(r, r.panel.Param2);
}

// With "e_ab" in Param2 and "3" in Param3 this loads e_ab0000, e_ab0001 and e_ab0002, each in a
// routine of its own. A count that is not a number loads nothing.
void LoadNumbered(ConsoleRun& r) {
    for (const auto& id : D::NumberedIds(r.panel.Param2, r.panel.Param3))
        Load(r, id);
}

void LoadPasted(ConsoleRun& r) {
    for (const auto& id : D::PastedIds(r.panel.Param2))
        Load(r, id);
}

void LoadTexture(ConsoleRun& r) {
    // Uses the run's own main item instead of adding another, so that item is given the texture's
    // id first.
    r.main->ITEM_ID = r.panel.Param2;
    KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(r.main, r.panel.Param2,
                                                      Recipiente(std::vector<std::string>{"LOAD_TEXTURE"}),
                                                      ATLAS_Instruction::DownloadTEXTURE);
}

// Like several other handlers, this one answers through Param3, overwriting what was typed there.
void ScreenDpi(ConsoleRun& r) {
    if (!r.gui) return;
    r.panel.Param3 = "Screen.dpi " + KES::NumberText::General(platform::SystemInfo::screenDpi()) +
                     ",  ScreenWidthRel " + KES::NumberText::General(r.gui->ScreenWidthRel) +
                     "   DpiSimulated " + KES::NumberText::General(r.gui->DpiSimulated) + "   Screen.width" +
                     std::to_string(platform::SystemInfo::screenWidth());
}

void ClearArguments(ConsoleRun& r) {
    r.panel.Param2 = r.panel.Param3 = "";
}

// Sent on the run's item; the run waits for the answer (HistologyAnswered).
void AskHistology(ConsoleRun& r) {
    ClearArguments(r);
    KES::ENLACER_lib::ComunicateWithSever(r.main, ATLAS_Instruction::OpenHISTOLOGYPANEL);
}

// Runs only once the item is ready, because error tells nothing before then. The panel opens only
// when there was no error.
void HistologyAnswered(ConsoleRun& r) {
    if (r.main->error)
        platform::Log::warning("PERMISO DENEGADO");
    else if (r.gui)
        r.gui->GUI_HISTOLOGY = true;
}

// Sent, and nothing reads the answer.
void AskImageFx(ConsoleRun& r) {
    ClearArguments(r);
    KES::ENLACER_lib::ComunicateWithSever(r.main, ATLAS_Instruction::OpenIMAGEFXPANEL);
}

void Unfriendlize(ConsoleRun& r) {
    const auto decoded = KES::ENC_lib::UnFriendlizeDecode64_Url(r.panel.Param2);
    // Param3 receives either the decoded text or the reason why decoding failed.
    r.panel.Param3 = decoded ? decoded.value : decoded.error;
}

void MainTextures(ConsoleRun& r) {
    // Anything but an exact "UP" or "DOWN" does nothing; without this test, a mistyped word would
    // count as down.
    if (r.panel.Param2 == "UP" || r.panel.Param2 == "DOWN")
        StepTextures(r.MT, "MainTxt", r.panel.Param2 == "UP");
}

// Text that is no usable number falls back to 256. Param3 reports the size that resulted, even
// when there is no image creator to receive it.
void CompositionSize(ConsoleRun& r) {
    const int size = D::CompositionSizeOf(r.panel.Param2);
    if (r.gui && r.gui->GUI_IMGCREATOR_Script) r.gui->GUI_IMGCREATOR_Script->composition_size = size;
    r.panel.Param3 = std::to_string(size) + " OK";
}

void ScreenshotSize(ConsoleRun& r) {
    auto* camera = platform::Scene::current().find("ImageEffectsCamera");
    auto shot = camera ? camera->getComponent<ScreenShot_Script>() : nullptr;
    // The camera and its component may both be absent, and then nothing happens. The multiplier
    // lies between 0 and 5.
    if (shot) shot->RT_sizeMultiplier = D::ScreenshotSizeOf(r.panel.Param2);
}

void ChooseAssetServerAgain(ConsoleRun& r) {
    // The error is recorded against the current server before the choice starts, so the choice
    // begins with it already noted.
    KES::ENLACER_lib::AddErrorToAssetserver(KES::Pack::ENLACER().assetsserver);
    r.panel.startRoutine(KES::ENLACER_lib::ChooseAssetServer(&r.panel));
}

void LocalePage(ConsoleRun& r) {
    r.panel.DH_Opciones.ScrollV2 = {0, 0};
    r.panel.DH_Opciones.ScrollV2_searched = {0, 0};
    r.panel.opciones_menu = GUI_AJUSTES::kLocalePage;
}

// With exact, "le" does not find LE. With upperCased, "gsl" finds GSL but " gsl" does not. With
// upperCasedTrimmed, " login " finds LOGIN.
enum class Compare { exact, upperCased, upperCasedTrimmed };

// The handlers are plain function pointers, so a lambda in the table cannot capture and must take
// all it needs from ConsoleRun. A row compared in upper case needs an upper-case name, or it can
// never match.
struct Command {
    std::string_view name;
    Compare compare;
    void (*perform)(ConsoleRun&);
    // For a row that waits: what the answer does once the run's item is ready.
    void (*answered)(ConsoleRun&) = nullptr;
};

// No two rows share a text, so at most one row matches a command.
const Command kCommands[] = {
    {"GUI_PERSONAL", Compare::upperCasedTrimmed, PersonalMenu},
    {"LOGIN", Compare::upperCasedTrimmed, PersonalMenu},
    {"LOAD_ESTRUCTURE", Compare::exact, LoadOne},
    {"LE", Compare::exact, LoadOne},
    {"LOAD_ESTRUCTURE_RECURSIVE", Compare::exact, LoadNumbered},
    {"LER", Compare::exact, LoadNumbered},
    {"LOAD_ESTRUCTURE_PASTE", Compare::exact, LoadPasted},
    {"LEP", Compare::exact, LoadPasted},
    {"GSL", Compare::upperCased,
     [](ConsoleRun& r) {
         r.panel.Param2 = platform::systemLanguageName(platform::SystemInfo::systemLanguage());
     }},
    {"LOAD_TEXTURE", Compare::exact, LoadTexture},
    {"SDPI", Compare::exact, ScreenDpi},
    {"GUI_ADJUNTOS", Compare::exact, ClearArguments},
    {"GUI_HISTOLOGY", Compare::exact, AskHistology, HistologyAnswered},
    {"GUI_IMAGEFX", Compare::exact, AskImageFx},
    {"MD5SUM", Compare::exact, [](ConsoleRun& r) { r.panel.Param3 = KES::ENC_lib::Md5Sum(r.panel.Param2); }},
    {"FRIENDLIZEANDENCODE64URL", Compare::exact,
     [](ConsoleRun& r) { r.panel.Param3 = KES::ENC_lib::FriendlizeEncode64_Url(r.panel.Param2); }},
    {"UNFRIENDLIZEANDDECODE64URL", Compare::exact, Unfriendlize},
    {"MAINTXT", Compare::exact, MainTextures},
    {"BUMPTXT_UP", Compare::exact, [](ConsoleRun& r) { StepTextures(r.MT, "BumpMap", true); }},
    {"BUMPTXT_DOWN", Compare::exact, [](ConsoleRun& r) { StepTextures(r.MT, "BumpMap", false); }},
    {"ALPHATXT_UP", Compare::exact, [](ConsoleRun& r) { StepTextures(r.MT, "AlphaTxt", true); }},
    {"ALPHATXT_DOWN", Compare::exact, [](ConsoleRun& r) { StepTextures(r.MT, "AlphaTxt", false); }},
    {"ALTERNATIVE_MAINTXT", Compare::exact,
     [](ConsoleRun& r) { AlternativeTextures(r.MT, "ALTERNATIVE_MAINTXT", r.panel.Param2); }},
    {"ALTERNATIVE_BUMPMAP", Compare::exact,
     [](ConsoleRun& r) { AlternativeTextures(r.MT, "ALTERNATIVE_BUMPMAP", r.panel.Param2); }},
    {"ALTERNATIVE_ALPHATXT", Compare::exact,
     [](ConsoleRun& r) { AlternativeTextures(r.MT, "ALTERNATIVE_ALPHATXT", r.panel.Param2); }},
    {"SET_COMPOSITION_SIZE", Compare::exact, CompositionSize},
    {"SCS", Compare::exact, CompositionSize},
    {"RESETALLOBJS", Compare::exact,
     [](ConsoleRun&) { KES::Pack::RESOURCES().Resources_ARRAY.ResetAllObjs(); }},
    {"TOGGLELOGOS", Compare::exact, [](ConsoleRun&) { ToggleLogos(); }},
    {"SCREENSHOTSIZE", Compare::exact, ScreenshotSize},
    {"DELETECACHE", Compare::upperCased, [](ConsoleRun&) { (void)KES::CACHE_lib::EmptyCache(); }},
    {"CHOOSEAS", Compare::upperCased, ChooseAssetServerAgain},
    {"PUZZLEALIAS", Compare::upperCased,
     [](ConsoleRun& r) { KES::Pack::STAGEs().main.PUZZLE.puzzle_alias = D::Trim(r.panel.Param2); }},
    {"LOCALES", Compare::upperCased, LocalePage},
    {"DELPREFS", Compare::upperCased, [](ConsoleRun&) { DeletePreferences(); }},
    {"DELETEPREFS", Compare::upperCased, [](ConsoleRun&) { DeletePreferences(); }},
};

// Returns null for an unknown command. A found row belongs to the constant table, so the pointer
// stays valid while the run waits.
const Command* FindCommand(const std::string& typed) {
    const std::string upper = Upper(typed), trimmed = Upper(D::Trim(typed));
    for (const auto& row : kCommands) {
        // All three choices are existing strings, so the reference binds without a copy.
        const std::string& compared = row.compare == Compare::exact        ? typed
                                      : row.compare == Compare::upperCased ? upper
                                                                           : trimmed;
        if (compared == row.name) return &row;
    }
    return nullptr;
}

} // namespace

// Only starts the run and returns; the command is performed later, from the routine.
void GUI_AJUSTES::ParseParameters() {
    startRoutine(ParseParameters_CORR());
}

platform::Routine GUI_AJUSTES::ParseParameters_CORR() {
    // Must come before the run is built, which reads GUI_CONTROLLER_Script.
    FindPeers();
    // The random part of the name tells one run's multi-task from another's.
    auto MT = std::make_shared<KES::TASK_lib::MultiTASK>("PARSEPARAMETERS_" +
                                                         KES::NumberText::General(platform::Random::value()));
    KES::TASK_lib::Anadir_MultiTASK(MT);
    auto main = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main"));
    // Stays false for the whole run, including the wait for an answer, and is set back at the end
    // even when no command matched.
    ShowParamButt = false;
    co_await platform::wait::Seconds{1.0};
    ConsoleRun run{*this, GUI_CONTROLLER_Script, MT, main};
    // Param1 is read only after the wait, so a change made during that second still counts.
    if (const Command* row = FindCommand(Param1)) {
        row->perform(run);
        // Only a row with an answered handler waits here, frame by frame and without a time limit,
        // until its item is ready. The other rows end the run at once, whatever they have started.
        if (row->answered) {
            while (!main->ready)
                co_await platform::wait::NextFrame{};
            row->answered(run);
        }
    }
    ShowParamButt = true;
}
