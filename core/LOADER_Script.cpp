/*
 * Brings the program from an empty scene to the language selector. Creation looks up the peer
 * components and starts a routine that loads the offline pack if asked for, waits for the cache
 * index, checks the graphics level, applies settings and download limits, counts the start and
 * shows the login window. Failed graphics end the routine before any counting or window. Settings
 * persist in the settings store, while limits and counters go into the shared packs that other
 * components read.
 */
#include "core/LOADER_Script.h"

#include "browser/GUI_BROWSER.h"
#include "composition/COMPS_Script.h"
#include "core/GV_packs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/MultiTASK.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "core/TRANSLATIONS_Script.h"
#include "core/TransLocales.h"
#include "core/WELCOME_Script.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_LOGIN.h"
#include "net/CacheIndex.h"
#include "net/CacheStatics.h"
#include "net/Deserializador_Script.h"
#include "net/GV_packs_OFFMODE.h"
#include "platform/base/Log.h"
#include "platform/base/RunConfig.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/Application.h"
#include "platform/system/SystemInfo.h"

namespace {

using platform::PlatformKind;
using platform::SystemInfo;

// Null when the object or the component is missing, so each use of a peer is guarded. The raw
// pointer does not keep the component alive.
template <class T> T* On(const char* object) {
    auto* o = platform::Scene::current().find(object);
    return o ? o->getComponent<T>().get() : nullptr;
}

bool Editor() {
    return SystemInfo::platform() == PlatformKind::Editor;
}
bool Android() {
    return SystemInfo::platform() == PlatformKind::Android;
}

} // namespace

void LOADER_Script::onCreate() {
    platform::Log::message("LOADER START");
    platform::Log::message(platform::DataFolder::path());
    // Done before the login switch is tested, so the peers are filled even when the start-up
    // routine never runs.
    FindPeers();
    if (!LoginEnabled) {
        platform::Log::error("LoginEnabled == false");
        return;
    }
    startRoutine(StartLogin());
}

void LOADER_Script::FindPeers() {
    GUI_CONTROLLER_Script = On<GUI_CONTROLLER>("GUI");
    GUI_LOGIN_Script = On<GUI_LOGIN>("GUI");
    GUI_BAR_Script = On<GUI_BAR>("GUI");
    GUI_EXTENSION_Script = On<GUI_EXTENSION>("GUI");
    GUI_BROWSER_Script = On<GUI_BROWSER>("GUI");
    Deserializador_Script_ = On<Deserializador_Script>("DESERIALIZADOR");
    COMPS_Script_ = On<COMPS_Script>("ARRAYS");
    TRANSLATIONS_Script_ = On<TRANSLATIONS_Script>("ARRAYS");
    WELCOME_Script_ = On<WELCOME_Script>("ARRAYS");
}

// The default for LoadOffdata. The setting replaces the whole path, folder included; a path that
// is not a file gives nullopt.
std::optional<LOADER_Script::Bytes> LOADER_Script::ReadShippedPack() {
    const auto path = platform::RunConfig::get(kOfflinePackSetting)
                          .value_or(platform::DataFolder::path() + "/" + kOfflinePackFile);
    if (!platform::Files::isFile(path)) return std::nullopt;
    return platform::Files::readAll(path);
}

platform::Routine LOADER_Script::StartLogin() {
    platform::Log::message(platform::DataFolder::path());
    auto& settings = platform::SettingsStore::instance();
    // Must come before any setting is read: the start counter then begins again at 1 and the
    // stored view settings fall back to their defaults.
    if (Editor() && DeletePrefs) settings.deleteAll();
    platform::Application::setTargetFrameRate(-1);
    // A failed load does not stop the start-up; its reason is kept and the routine goes on to the
    // cache index.
    if (OFFLINEMODE) {
        if (auto loaded = KES::Pack::OFFMODE().LoadShippedPack(LoadOffdata); !loaded)
            ShippedPackFailure = loaded.error;
    }
    KES::CACHE_lib::VolatilCache_Prepare();
    // Yields one frame per check, so the program keeps drawing while the index is prepared. There
    // is no time limit: the start-up stays here until the flag is raised.
    while (!KES::CACHE_lib::VolatilCache_IsReady)
        co_await platform::wait::NextFrame{};
    platform::Log::message("Starting game");
    // Only the editor can keep the authored value; elsewhere translations are switched on.
    if (!Editor()) CargarTraducciones = true;
    co_await platform::wait::NextFrame{};
    co_await platform::wait::NextFrame{};
    co_await platform::wait::NextFrame{};
    if (!GraphicsAllowed()) co_return;
    ApplyStartSettings();
    CountStarts();
    KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>("STARTLOADING"));
    ShowLanguageSelector();
}

bool LOADER_Script::GraphicsAllowed() {
    const int level = SystemInfo::graphicsShaderLevel();
    // The level is compared as a whole number: 30 passes, 25 is refused.
    if (level >= 30) return true;
    const std::string message = "graphicsShaderLevel " + std::to_string(level) + " too low for this app.";
    platform::Log::error("Graphics Shader Level not allowed: " + message);
    if (GUI_CONTROLLER_Script)
        GUI_CONTROLLER_Script->ErrorMSG(false, "Graphics Shader Level not allowed", message, "");
    return false;
}

void LOADER_Script::ApplyStartSettings() {
    const auto& settings = platform::SettingsStore::instance();
    if (settings.hasKey("GUIScale") && GUI_CONTROLLER_Script)
        GUI_CONTROLLER_Script->GUIScale = settings.getFloat("GUIScale", GUI_CONTROLLER_Script->GUIScale);
    if (!Editor() && WELCOME_Script_) WELCOME_Script_->loadpag.clear();
    if (SystemInfo::platform() == PlatformKind::WebPage) GetLOADID();
    if (Android()) {
        if (GUI_LOGIN_Script) GUI_LOGIN_Script->SHOW_LOGIN_Module = false;
        // Multiplies the shared value in place, so running this step twice would give four times
        // the radius.
        KES::Pack::RAYCAST().FingerRadiusHelper *= 2;
    }
    auto& net = KES::Pack::ENLACER();
    net.MaximasDescargasSimultaneas = Android() ? 2 : 3;
    net.DescargasPorPaquete = Android() ? 50 : 2500;
    net.MaxListadoDePaqueteLength = 7000;
    net.DownloadWhileProcessing = true;
}

void LOADER_Script::CountStarts() {
    auto& settings = platform::SettingsStore::instance();
    auto& user = KES::Pack::USER();
    // The first start gives 1; a stored 4 gives 5. Saved at once, so a start that breaks off later
    // still counts.
    user.LoginCount = settings.hasKey("LOGINCOUNT") ? settings.getInt("LOGINCOUNT") + 1 : 1;
    settings.setInt("LOGINCOUNT", user.LoginCount);
    settings.save();
    platform::Log::message("LOGINCOUNT  " + std::to_string(user.LoginCount));
    if (settings.hasKey("COMPCOUNT")) user.CompCount = settings.getInt("COMPCOUNT");
    platform::Log::message("COMPCOUNT  " + std::to_string(user.CompCount));
}

void LOADER_Script::ShowLanguageSelector() {
    if (GUI_CONTROLLER_Script) GUI_CONTROLLER_Script->SetCurrentStep(KES::GUI_lib::GUIStep::login);
    if (GUI_LOGIN_Script) GUI_LOGIN_Script->Login_TASK_ = Login_TASK::LanguageSelector;
    // The bar is given a pointer to a member of the extension component, so both peers must exist.
    if (GUI_BAR_Script && GUI_EXTENSION_Script)
        GUI_BAR_Script->Set_ExtensionInterface(&GUI_EXTENSION_Script->IF_EXT_LOGIN);
    CheckStep = "Language...";
}

void LOADER_Script::Set_locales() {
    const auto& settings = platform::SettingsStore::instance();
    if (settings.hasKey("AvailableLocales"))
        platform::Log::message("LOCALES:  " + settings.getString("AvailableLocales"));
    // nullopt tells "never stored" apart from a stored text that is empty.
    KES::TRANS_lib::Set_locales(settings.hasKey("AvailableLocales")
                                    ? std::optional<std::string>(settings.getString("AvailableLocales"))
                                    : std::nullopt);
}
