// After the sign-in: the stored view settings, the content components, the first scene (the
// page the hosting web page asked for, or the browser's home with the last scene restored over
// it) and the ads consent step.
#include "browser/GUI_BROWSER.h"
#include "composition/COMPS_Script.h"
#include "core/AtlasStage.h"
#include "core/EncBase64.h"
#include "core/GV_packs.h"
#include "core/LOADER_Script.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_ADDS.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/ControlZoom.h"
#include "net/CacheIndex.h"
#include "net/ResourceInf.h"
#include "platform/base/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/Application.h"
#include "platform/system/SystemInfo.h"
#include "render/HistologyNames.h"
#include "render/HistologyTable.h"
#include "render/ViewMODE_Script.h"

#include <algorithm>

namespace {

using platform::PlatformKind;
using platform::SystemInfo;
using Step = KES::GUI_lib::GUIStep;

// Finds the component by its type name given as text, so a misspelt or missing one is passed over
// without a log line.
void Enable(const char* typeName) {
    auto* arrays = platform::Scene::current().find("ARRAYS");
    if (const auto c = arrays ? arrays->getComponent(typeName) : nullptr) c->enabled = true;
}

platform::Routine Frames(int n) {
    for (int i = 0; i < n; ++i)
        co_await platform::wait::NextFrame{};
}

} // namespace

// Runs the steps in a fixed order: histology table, view settings, content components, first
// scene. Each awaited routine finishes before the next step starts, and CheckStep is updated on
// the way for the waiting screen.
platform::Routine LOADER_Script::LetsPlay() {
    // The performance run ends here, so no scene is opened and FirstSceneReady is left as it was.
    if (TestPerformance) {
        Performance();
        co_return;
    }
    // A new history and an empty framework keep pages of an earlier sign-in out of this one.
    if (GUI_BROWSER_Script) {
        GUI_BROWSER_Script->historial = KES::BROWSER_lib::bw_history();
        GUI_BROWSER_Script->fw = std::make_shared<KES::BROWSER_lib::bw_framework>();
    }
    co_await platform::wait::NextFrame{};
    CheckStep = "Setting histologies...";
    // Every sign-in starts from a fresh table, one slot per tissue.
    KES::HISTOLOGYS_lib::Create_GAME_HISTOLOGYS(KES::HISTOLOGYS_lib::kHistologyCount);
    ApplyViewSettings();
    CheckStep = "SetQualityLevel... Step (5)";
    // Enabled two frames ahead of the others. The list below names it again, which changes nothing
    // because the flag is already set.
    Enable("TEXTURES_Script");
    co_await startRoutine(Frames(2));
    for (const char* name : {"LABELS_Script", "HISTOLOGYS_Script", "ESTRUCTURES_Script", "MESHES_Script",
                             "TEXTURES_Script", "TRANSLATIONS_Script"})
        Enable(name);
    co_await startRoutine(Frames(3));
    CheckStep = "Finishing...";
    co_await startRoutine(OpenFirstScene());
    platform::Application::setRunInBackground(false);
    AdsConsent();
    // Set last, after OpenFirstScene has returned. With a requested composition that means its
    // load was started, not that it has ended.
    FirstSceneReady = true;
}

void LOADER_Script::ApplyViewSettings() {
    auto& settings = platform::SettingsStore::instance();
    CheckStep = "SetQualityLevel... Step (1)";
    CheckStep = "SetQualityLevel... Step (2)";
    int level = 2;
    if (settings.hasKey("Quality")) {
        // Keeps a stored number within the four levels 0 to 3: 7 becomes 3 and -1 becomes 0.
        // Without a stored value the level stays 2.
        level = std::clamp(settings.getInt("Quality", 2), 0, 3);
        CheckStep = "SetQualityLevel... Step (3c)";
    } else if (SystemInfo::platform() != PlatformKind::Android) {
        CheckStep = "SetQualityLevel... Step (3f)";
    }
    auto* cam = platform::Camera::main();
    const auto view = cam ? cam->sceneObject().getComponent<ViewMODE_Script>() : nullptr;
    // The quality loader stores the level it applies; without one the level is stored here.
    if (view) {
        view->Load_Quality(level);
    } else {
        settings.setInt("Quality", level);
        settings.save();
    }
    CheckStep = "SetQualityLevel... Step (4)";
    if (view) view->Load_BackColor(settings.hasKey("BGColor") ? settings.getInt("BGColor") : 0);
    if (cam)
        if (auto zoom = cam->sceneObject().getComponent<ControlZoom>()) zoom->actualizar_zoom();
    KES::Pack::STAGEs().main.CAMARA.Sensibilidad =
        settings.hasKey("Sensibilidad") ? settings.getFloat("Sensibilidad", 1) : 1;
    // Only the exact text "1" switches this on; any other stored text leaves it off.
    KES::Pack::TOOLS().DoubleClickSelection = settings.getString("DoubleClickSelection") == "1";
}

// Takes one of two ways. A composition id from the web page opens that composition in the reduced
// interface and skips both the browser home and the last scene. Otherwise the home page is loaded
// first and the last scene is restored over it.
platform::Routine LOADER_Script::OpenFirstScene() {
    if (!loadid.empty()) {
        if (GUI_CONTROLLER_Script) {
            GUI_CONTROLLER_Script->SetCurrentStep(Step::dissection);
            GUI_CONTROLLER_Script->INTERFAZLITE = true;
        }
        CheckStep = "LoadFirstPag...";
        platform::Log::message("First scene: composition " + loadid);
        // An id of "123" asks for "ITEM#123_xml". The routine is started on the browser component
        // and not awaited, so this one returns while the download may still be running.
        if (GUI_BROWSER_Script)
            GUI_BROWSER_Script->startRoutine(GUI_BROWSER_Script->DownloadAndLoadEnviroment(
                "ITEM#" + loadid + "_xml", KES::ENVIRONMENT_lib::LoadMode::ACTUALIZAR, ""));
        co_return;
    }
    if (GUI_BROWSER_Script) {
        GUI_BROWSER_Script->browse_home();
        const auto* browser = GUI_BROWSER_Script;
        // Waits for the page to leave the loading state, whatever state follows, so that the
        // interface does not switch to dissection before then. The condition holds a raw pointer,
        // so the browser must outlive the wait.
        co_await platform::wait::Until{
            [browser] { return browser->interfaz != KES::BROWSER_lib::bw_framework_interfaz::loading; }};
    }
    if (GUI_CONTROLLER_Script) GUI_CONTROLLER_Script->SetCurrentStep(Step::dissection);
    if (GUI_BAR_Script && GUI_EXTENSION_Script) {
        GUI_BAR_Script->Set_ExtensionInterface(&GUI_EXTENSION_Script->IF_EXT_BROWSER);
        GUI_BAR_Script->ENFATIZE_ISOLATED(GUI_BAR_Script->LeftBar.Find_UIBUtt_byID("TOOGLE_BROWSER"));
    }
    platform::Log::message("First scene: browser home");
    RestoreLastScene();
    // RestoreLastScene only starts the load; this wait holds back the rest of the sign-in until
    // the compositions have finished loading.
    if (COMPS_Script_) {
        const auto* comps = COMPS_Script_;
        co_await platform::wait::Until{[comps] { return !comps->Loading(); }};
    }
}

// Restores the stored scene if its marker allows it, and otherwise returns with the browser still
// showing. The caller gets no result: an unreadable document is logged, the other early exits are
// silent.
void LOADER_Script::RestoreLastScene() {
    auto& settings = platform::SettingsStore::instance();
    if (!settings.hasKey("LastState_RIGHTLOADED")) return;
    const std::string marker = settings.getString("LastState_RIGHTLOADED");
    // Any other marker means no restore, including the "Tryloading" that an interrupted start
    // leaves behind.
    if (marker != "neverloaded" && marker != "rightloaded") return;
    // Stored first: a start that ends during the restore does not try the same scene again.
    settings.setString("LastState_RIGHTLOADED", "Tryloading");
    settings.save();
    const auto text = KES::ENC_lib::Base64ToUTF8(settings.getString("LastState_XML"));
    auto doc = std::make_shared<pugi::xml_document>();
    // Rejects text that does not decode, is empty, does not parse or has no root element. The
    // marker already reads "Tryloading" by now, so the next start skips this scene unless another
    // marker is stored in between.
    if (!text || text.value.empty() || !doc->load_string(text.value.c_str()) || !doc->document_element()) {
        platform::Log::warning("Last scene not restored: the stored document cannot be read");
        return;
    }
    if (!COMPS_Script_) return;
    // The browser stays until a restore really starts: a bad document leaves it in place.
    if (GUI_BAR_Script) GUI_BAR_Script->Set_ExtensionInterface(nullptr);
    platform::Log::message("First scene: restoring the last scene");
    // The document is shared with the routine, which goes on using it after this method has
    // returned.
    COMPS_Script_->startRoutine(
        COMPS_Script_->Cargar_Environment(doc, KES::ENVIRONMENT_lib::LoadMode::ACTUALIZAR, "ResetStates",
                                          KES::ENVIRONMENT_lib::AfterLoad::nothing));
}

void LOADER_Script::AdsConsent() {
    const auto kind = SystemInfo::platform();
    if (!ShowAdds || (kind != PlatformKind::Android && kind != PlatformKind::Editor)) return;
    const auto& settings = platform::SettingsStore::instance();
    auto notice = platform::Scene::current().findComponent<GUI_ADDS>();
    if (!notice) return;
    // No stored answer opens the question; "Y" starts the ads; any other answer does neither, so a
    // refusal is not asked about again.
    if (!settings.hasKey("PrivacyPolicy"))
        notice->SelectAdd(GUI_ADDS::AddType::PrivacyPolicy);
    else if (settings.getString("PrivacyPolicy") == "Y")
        notice->Initialize_Advertisement();
}

void LOADER_Script::Performance() {
    platform::Log::message("Performance");
    // One fixed record is looked up a thousand times and the answers are dropped. Nothing is timed
    // here, so the cost has to be measured from outside.
    const KES::ENLACER_lib::ResourceInf RI("e_000100400005", "", false,
                                           KES::ENLACER_lib::SourceServer::assetserver);
    for (int i = 0; i < 1000; ++i)
        (void)KES::CACHE_lib::IsOnCache(RI);
}
