#pragma once
// The start-up component (on "LOADER"): from an empty scene through the offline pack, the cache
// index, the graphics check, the counters and download limits to the language selector of the
// login window; then the welcome request, the sign-in and the first scene. `CheckStep` names the
// step under way; the login window's waiting screen shows it.
#include "core/EncBytes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KES {
class WebPageBridge;
}
namespace KES::BROWSER_lib {
struct bw_framework;
struct bw_item;
} // namespace KES::BROWSER_lib

class COMPS_Script;
class Deserializador_Script;
class GUI_BAR;
class GUI_BROWSER;
class GUI_CONTROLLER;
class GUI_EXTENSION;
class GUI_LOGIN;
class TRANSLATIONS_Script;
class WELCOME_Script;

class LOADER_Script : public platform::Component {
  public:
    using Bytes = KES::ENC_lib::Bytes;
    // The shipped offline pack: the "offline_pack" setting, else "offdata.txt" in the data folder.
    static constexpr const char* kOfflinePackSetting = "offline_pack";
    static constexpr const char* kOfflinePackFile = "offdata.txt";
    // The one account that edits translations switches both locales on at sign-in.
    static constexpr const char* kTranslatorSetting = "translator_user_id";

    // Peers, found at creation; the scene owns them.
    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;
    Deserializador_Script* Deserializador_Script_ = nullptr;
    COMPS_Script* COMPS_Script_ = nullptr;
    TRANSLATIONS_Script* TRANSLATIONS_Script_ = nullptr;
    WELCOME_Script* WELCOME_Script_ = nullptr;
    GUI_LOGIN* GUI_LOGIN_Script = nullptr;
    GUI_BAR* GUI_BAR_Script = nullptr;
    GUI_EXTENSION* GUI_EXTENSION_Script = nullptr;
    GUI_BROWSER* GUI_BROWSER_Script = nullptr;

    // Authored switches.
    bool LoginEnabled = true;
    bool simulate_users_clicks = false;
    std::vector<std::string> ids;
    bool ShowAdds = false;
    bool OFFLINEMODE = false;
    bool DeletePrefs = false;
    bool CargarTraducciones = true;
    bool TestPerformance = false;

    std::string loadid;
    std::string CheckStep;
    // Where the shipped offline pack is read from; tests replace it.
    std::function<std::optional<Bytes>()> LoadOffdata = ReadShippedPack;
    // Why the offline edition's pack was not used; empty when it was or none was asked for.
    std::string ShippedPackFailure;
    // Set once the first scene was handed over (the interface is in dissection mode).
    bool FirstSceneReady = false;

    void onCreate() override;
    platform::Routine StartLogin();
    // Enables the locales stored under "AvailableLocales" and picks the current one.
    void Set_locales();

    // The welcome request and its reply; started by the language selector.
    platform::Routine Solicitar_WELCOMEMSG();
    void Process_WelcomeMSG(const pugi::xml_document& doc);
    void FinishWelcome();
    // Without a main server the start-up cannot go on: the error window says why and what to do.
    void ShowNoServerWindow();

    // The sign-in with the login window's user, password and session; then the first scene.
    platform::Routine PressEnter();
    platform::Routine LetsPlay();
    void Performance();

    static std::optional<Bytes> ReadShippedPack();

    // The hosting web page. Its answers arrive through SetLOADID and Setear_WEBOPTIONS.
    std::shared_ptr<KES::WebPageBridge> WebPage;
    void SetLOADID(const std::string& arg);
    // Refused, with a log line and nothing changed, unless the text has six fields and
    // fields 4 and 5 decode.
    void Setear_WEBOPTIONS(const std::string& arg);
    void GetLOADID();
    void Solicitar_WEBOPTIONS();
    // Tells the page three times, over some six seconds, that the system has loaded.
    platform::Routine FixWebGl();

    // The offline pack builder, a development tool: raising `simulate_users_clicks` walks the
    // browser from the page on screen (once the first scene is up), then writes the pack as
    // "Resources/offdata.txt" and the translators' list "ToTranslateList.txt" in the data folder.
    using PageMap = std::map<std::string, std::string>; // browse URL -> framework document
    using FrameworkPtr = std::shared_ptr<KES::BROWSER_lib::bw_framework>;
    static constexpr const char* kBuiltPackFile = "Resources/offdata.txt";
    static constexpr const char* kToTranslateFile = "ToTranslateList.txt";
    // A wait of the walk that lasts longer than this skips its item with a log line; the run
    // setting "offline_build_wait_limit" (seconds) replaces it.
    static constexpr const char* kBuilderWaitSetting = "offline_build_wait_limit";
    double BuilderWaitLimit = 60.0;
    // Asks the program to end once a build has ended (the build option's run).
    bool QuitAfterBuild = false;
    // Counts of the last build: items skipped on a time-out, and whether its pack was written
    // (each file's outcome is logged with its path).
    int BuilderSkipped = 0;
    bool BuilderWrote = false;
    void update() override;
    platform::Routine simulate_users_clicks_COR(FrameworkPtr rootfw);
    platform::Routine simulate_users_clicks_SUB(FrameworkPtr rootfw, std::shared_ptr<PageMap> PairUrlFw);
    // Adds the pair unless the map already holds `new_url`.
    static void AddPair(PageMap& PairUrlFW, const std::string& new_url, const std::string& new_xml);

    // The start-up's last step: where ads exist, asks for the consent once and then follows the
    // stored answer.
    void AdsConsent();

  private:
    void FindPeers();
    // Step 4 of the start-up: false (error window open) when the graphics are too weak.
    bool GraphicsAllowed();
    void ApplyStartSettings();
    void CountStarts();
    void ShowLanguageSelector();
    void RememberSignIn(const std::string& session);
    void SignInFailed(const std::string& status);
    void ApplyViewSettings();
    void EnableContentComponents();
    platform::Routine OpenFirstScene();
    void RestoreLastScene();
    // Writes the pack and the translators' list, logging each file's outcome with its path; true
    // when the pack was written.
    bool WriteBuiltPack(const PageMap& pages);
    platform::Routine WalkAlbum(FrameworkPtr rootfw, std::shared_ptr<KES::BROWSER_lib::bw_item> item,
                                std::shared_ptr<PageMap> pages);
    platform::Routine WalkComposition(FrameworkPtr rootfw, std::shared_ptr<KES::BROWSER_lib::bw_item> item,
                                      std::shared_ptr<PageMap> pages);
    platform::Routine WalkPuzzle(std::shared_ptr<PageMap> pages);
    // The URLs of the frameworks being walked, outermost first: a page that leads back to one of
    // them is not walked again, or the walk would never end.
    std::vector<std::string> walking_;
    platform::RoutineHandle build_;
};
