// The settings panel's hidden console: one run waits a second, then performs the command in
// Param1 (exact, or upper-cased where the table says) with Param2 and Param3 as arguments.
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
#include <vector>

namespace {
namespace D = KES::DIALOGS_lib;
using KES::ENLACER_lib::ATLAS_Instruction;
using KES::ENLACER_lib::Recipiente;
using Item = std::shared_ptr<KES::TASK_lib::TASK_ITEM>;
using MTPtr = std::shared_ptr<KES::TASK_lib::MultiTASK>;

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// The objects in play, in slot order up to the first empty slot.
template <class F> void ForEachInPlay(F&& f) {
    for (const auto& OD : KES::Pack::STAGEs().main.GOs.InPlay.Get_objs()) {
        if (!OD) break;
        if (OD->informacion) f(*OD);
    }
}

void FetchTexture(const MTPtr& MT, const std::string& taskId, const std::string& id,
                  const std::string& visible, const char* kind) {
    auto item = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>(taskId, id));
    KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(
        item, id, Recipiente(std::vector<std::string>{"ESTRUCTURE", visible, kind}),
        ATLAS_Instruction::DownloadTEXTURE);
}

// Every object's texture of one kind one size up or down, fetched again even when unchanged.
void StepTextures(const MTPtr& MT, const char* kind, bool up) {
    ForEachInPlay([&](KES::ObjDat& OD) {
        auto& info = *OD.informacion;
        std::string& field = std::string(kind) == "MainTxt"   ? info.MainTxt_ID
                             : std::string(kind) == "BumpMap" ? info.BumpMap_ID
                                                              : info.AlphaTxt_ID;
        field = D::StepTextureSize(field, up);
        FetchTexture(MT, field, field, info.ID(), kind);
    });
}

// Every object's second texture of one kind set to `id`, or cleared when `id` is empty.
void AlternativeTextures(const MTPtr& MT, const std::string& command, const std::string& id) {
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
            FetchTexture(MT, id + "_" + std::to_string(static_cast<int>(MT->Count)), id, OD.informacion->ID(),
                         kind);
            return;
        }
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
    auto& store = platform::SettingsStore::instance();
    for (const auto& key : store.keys())
        if (key != "creations" && key.rfind("CREATION#", 0) != 0) store.deleteKey(key);
    (void)store.save();
    platform::Log::message("Console: preferences deleted; quitting");
    platform::Application::requestQuit();
}

void ToggleLogos() {
    auto& scene = platform::Scene::current();
    for (const char* name : {"LOGO", "LOGO_LabelMark_Center"})
        if (auto* logo = scene.find(name)) logo->active = !logo->active;
}

} // namespace

void GUI_AJUSTES::ParseParameters() {
    startRoutine(ParseParameters_CORR());
}

platform::Routine GUI_AJUSTES::ParseParameters_CORR() {
    FindPeers();
    auto MT = std::make_shared<KES::TASK_lib::MultiTASK>("PARSEPARAMETERS_" +
                                                         KES::NumberText::General(platform::Random::value()));
    KES::TASK_lib::Anadir_MultiTASK(MT);
    auto main = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main"));
    ShowParamButt = false;
    co_await platform::wait::Seconds{1.0};
    const std::string cmd = Param1, upper = Upper(D::Trim(Param1)), UP = Upper(Param1);
    auto* gui = GUI_CONTROLLER_Script;
    const auto load = [this, &MT](const std::string& id) {
        if (COMPS_Script_) COMPS_Script_->startRoutine(COMPS_Script_->Cargar_Estructura_MANUALMENTE(id, MT));
    };
    if ((upper == "GUI_PERSONAL" || upper == "LOGIN") && gui) gui->GUI_PERSONAL = true;
    if (cmd == "LOAD_ESTRUCTURE" || cmd == "LE") load(Param2);
    if (cmd == "LOAD_ESTRUCTURE_RECURSIVE" || cmd == "LER")
        for (const auto& id : D::NumberedIds(Param2, Param3))
            load(id);
    if (cmd == "LOAD_ESTRUCTURE_PASTE" || cmd == "LEP")
        for (const auto& id : D::PastedIds(Param2))
            load(id);
    if (UP == "GSL") Param2 = platform::systemLanguageName(platform::SystemInfo::systemLanguage());
    if (cmd == "LOAD_TEXTURE") {
        main->ITEM_ID = Param2;
        KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(
            main, Param2, Recipiente(std::vector<std::string>{"LOAD_TEXTURE"}),
            ATLAS_Instruction::DownloadTEXTURE);
    }
    if (cmd == "SDPI" && gui)
        Param3 = "Screen.dpi " + KES::NumberText::General(platform::SystemInfo::screenDpi()) +
                 ",  ScreenWidthRel " + KES::NumberText::General(gui->ScreenWidthRel) + "   DpiSimulated " +
                 KES::NumberText::General(gui->DpiSimulated) + "   Screen.width" +
                 std::to_string(platform::SystemInfo::screenWidth());
    if (cmd == "GUI_ADJUNTOS") Param2 = Param3 = "";
    if (cmd == "GUI_HISTOLOGY") {
        Param2 = Param3 = "";
        KES::ENLACER_lib::ComunicateWithSever(main, ATLAS_Instruction::OpenHISTOLOGYPANEL);
        while (!main->ready)
            co_await platform::wait::NextFrame{};
        if (main->error)
            platform::Log::warning("PERMISO DENEGADO");
        else if (gui)
            gui->GUI_HISTOLOGY = true;
    }
    if (cmd == "GUI_IMAGEFX") {
        Param2 = Param3 = "";
        KES::ENLACER_lib::ComunicateWithSever(main, ATLAS_Instruction::OpenIMAGEFXPANEL);
    }
    if (cmd == "MD5SUM") Param3 = KES::ENC_lib::Md5Sum(Param2);
    if (cmd == "FRIENDLIZEANDENCODE64URL") Param3 = KES::ENC_lib::FriendlizeEncode64_Url(Param2);
    if (cmd == "UNFRIENDLIZEANDDECODE64URL") {
        const auto decoded = KES::ENC_lib::UnFriendlizeDecode64_Url(Param2);
        Param3 = decoded ? decoded.value : decoded.error;
    }
    if (cmd == "MAINTXT" && (Param2 == "UP" || Param2 == "DOWN")) StepTextures(MT, "MainTxt", Param2 == "UP");
    if (cmd == "BUMPTXT_UP" || cmd == "BUMPTXT_DOWN") StepTextures(MT, "BumpMap", cmd == "BUMPTXT_UP");
    if (cmd == "ALPHATXT_UP" || cmd == "ALPHATXT_DOWN") StepTextures(MT, "AlphaTxt", cmd == "ALPHATXT_UP");
    if (cmd == "ALTERNATIVE_MAINTXT" || cmd == "ALTERNATIVE_BUMPMAP" || cmd == "ALTERNATIVE_ALPHATXT")
        AlternativeTextures(MT, cmd, Param2);
    if (cmd == "SET_COMPOSITION_SIZE" || cmd == "SCS") {
        const int size = D::CompositionSizeOf(Param2);
        if (gui && gui->GUI_IMGCREATOR_Script) gui->GUI_IMGCREATOR_Script->composition_size = size;
        Param3 = std::to_string(size) + " OK";
    }
    if (cmd == "RESETALLOBJS") KES::Pack::RESOURCES().Resources_ARRAY.ResetAllObjs();
    if (cmd == "TOGGLELOGOS") ToggleLogos();
    if (cmd == "SCREENSHOTSIZE") {
        auto* camera = platform::Scene::current().find("ImageEffectsCamera");
        auto shot = camera ? camera->getComponent<ScreenShot_Script>() : nullptr;
        if (shot) shot->RT_sizeMultiplier = D::ScreenshotSizeOf(Param2);
    }
    if (UP == "DELETECACHE") (void)KES::CACHE_lib::EmptyCache();
    if (UP == "CHOOSEAS") {
        KES::ENLACER_lib::AddErrorToAssetserver(KES::Pack::ENLACER().assetsserver);
        startRoutine(KES::ENLACER_lib::ChooseAssetServer(this));
    }
    if (UP == "PUZZLEALIAS") KES::Pack::STAGEs().main.PUZZLE.puzzle_alias = D::Trim(Param2);
    if (UP == "LOCALES") {
        DH_Opciones.ScrollV2 = {0, 0};
        DH_Opciones.ScrollV2_searched = {0, 0};
        opciones_menu = kLocalePage;
    }
    if (UP == "DELPREFS" || UP == "DELETEPREFS") DeletePreferences();
    ShowParamButt = true;
}
