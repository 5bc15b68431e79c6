/*
 * Picks the login screen to draw, maps demo names to one account and runs the automatic sign-in.
 * Login_TASK_ links the parts: MakeCONTENTS draws the screen it names, and StartWelcome and
 * ProcedAutoLogin set it before a loader routine starts. ProcedAutoLogin fills the temporary name
 * and session id from the remembered pair or falls back to the demo account. CloseSession deletes
 * the stored pair first and then takes the same path, so it ends in a demo sign-in. The scripts
 * looked up in onCreate may be null and are tested before use.
 */
#include "gui/GUI_LOGIN.h"

#include "core/GV_packs.h"
#include "core/GuiTextTable.h"
#include "core/LOADER_Script.h"
#include "core/PackAccess.h"
#include "core/WELCOME_Script.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "platform/base/Log.h"
#include "platform/gui/Gui.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/ProtectedStore.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/SystemLanguage.h"

#include <algorithm>
#include <array>

namespace {

// The match is exact, so a mix that is not listed, such as "DeMo", counts as an ordinary name.
constexpr std::array<const char*, 10> kDemoSpellings{"freeuser",  "Freeuser",  "FREEUSER",  "FreeUser",
                                                     "free_user", "Free_User", "FREE_USER", "DEMO",
                                                     "Demo",      "demo"};

// Gives null both when the scene has no such object and when the object lacks the component.
template <class T> T* On(const char* object) {
    auto* o = platform::Scene::current().find(object);
    return o ? o->getComponent<T>().get() : nullptr;
}

} // namespace

void GUI_LOGIN::onCreate() {
    GUI_CONTROLLER_Script = sceneObject().getComponent<GUI_CONTROLLER>().get();
    LOADER_Script_ = On<LOADER_Script>("LOADER");
    WELCOME_Script_ = On<WELCOME_Script>("ARRAYS");
}

void GUI_LOGIN::MakeCONTENTS(const platform::GuiRect& WindowRect) {
    // Centres a box of 440 by 320: a window of 1000 by 700 puts it at 280, 190.
    CentralArea = {WindowRect.width / 2 - 220, WindowRect.height / 2 - 160, 440, 320};
    platform::Gui::beginGroup(CentralArea);
    // Inside the group, coordinates start at the group's own corner, so the screens get a
    // rectangle at 0, 0.
    const platform::GuiRect r{0, 0, 440, 320};
    switch (Login_TASK_) {
    case Login_TASK::WELCOME:
        Show_Welcome(r);
        break;
    case Login_TASK::LOGIN:
        Show_Login(r);
        break;
    case Login_TASK::ActivateUSER:
        Show_ActivateUSER(r);
        break;
    case Login_TASK::ForgotPASSWORD:
        Show_ForgotPASSWORD(r);
        break;
    case Login_TASK::ChangePASSWORD:
        Show_ChangePASSWORD(r);
        break;
    case Login_TASK::TermsOfUse:
        Show_TermsOfUse(r);
        break;
    case Login_TASK::CheckingCredentials:
        Show_CheckingCredentials(r);
        break;
    case Login_TASK::LanguageSelector:
        Show_LanguageSelector(r);
        break;
    }
    // Each case leaves the switch with break and not with return, because the group opened above
    // must be closed on every path.
    platform::Gui::endGroup();
}

void GUI_LOGIN::MakeLOGINWINDOW_window() {
    // Without a controller a screen of 600 by 600 is assumed, which places the window at 100, 100.
    const int W = GUI_CONTROLLER_Script ? GUI_CONTROLLER_Script->ScreenWidthCorrected : 600;
    const int H = GUI_CONTROLLER_Script ? GUI_CONTROLLER_Script->ScreenHeightCorrected : 600;
    LOGIN_windowRectangle = {static_cast<float>(W / 2 - 200), static_cast<float>(H / 2 - 200), 400, 400};
    // The rectangle that comes back is replaced by the centred one on the next call, so a moved
    // window does not keep its place.
    LOGIN_windowRectangle = platform::Gui::window(
        window_number, LOGIN_windowRectangle, [this](int) { MakeCONTENTS(LOGIN_windowRectangle); }, "");
}

bool GUI_LOGIN::IsDemoSpelling(const std::string& name) {
    return std::find(kDemoSpellings.begin(), kDemoSpellings.end(), name) != kDemoSpellings.end();
}

// "Free_User" becomes "demo"; a name outside the list, the empty one included, is passed on
// unchanged.
std::string GUI_LOGIN::SignInName(const std::string& name) {
    return IsDemoSpelling(name) ? std::string("demo") : name;
}

void GUI_LOGIN::StartPressEnter() {
    if (LOADER_Script_) startRoutine(LOADER_Script_->PressEnter());
}

void GUI_LOGIN::StartWelcome() {
    Login_TASK_ = Login_TASK::WELCOME;
    if (LOADER_Script_) startRoutine(LOADER_Script_->Solicitar_WELCOMEMSG());
}

void GUI_LOGIN::ProcedAutoLogin() {
    Login_TASK_ = Login_TASK::LOGIN;
    // The demo account is the starting point. The remembered name and session id replace it only
    // together, so a name without its session, or the reverse, is not used.
    LOG_tempUser = "demo";
    LOG_tempPass.clear();
    LOG_tempSID.clear();
    const auto& settings = platform::SettingsStore::instance();
    auto& secrets = platform::ProtectedStore::instance();
    // The name lies in the plain settings and the session id in the protected store, so both must
    // be asked.
    if (settings.hasKey("LOG_tempUser") && secrets.has("LOG_tempSID")) {
        const std::string user = settings.getString("LOG_tempUser");
        const std::string sid = secrets.getString("LOG_tempSID");
        if (!user.empty() && user != "demo" && !sid.empty()) {
            LOG_tempUser = user;
            LOG_tempSID = sid;
        }
    }
    platform::Log::message(std::string("Language ") +
                           platform::systemLanguageName(KES::Pack::USER().Language));
    StartPressEnter();
}

void GUI_LOGIN::CloseSession() {
    auto& settings = platform::SettingsStore::instance();
    settings.deleteKey("LOG_tempUser");
    // ProcedAutoLogin does not read these two keys from the plain settings, but they are cleared
    // there as well.
    settings.deleteKey("LOG_tempPass");
    settings.deleteKey("LOG_tempSID");
    settings.save();
    // The session of the user who left must not stay on the device.
    platform::ProtectedStore::instance().deleteKey("LOG_tempSID");
    LOG_tempSID.clear();
    auto* panels = sceneObject().getComponent<GUI_EXTENSION>().get();
    // The login panel opens only when the controller, its bar and the panel table are all present;
    // the sign-in below runs either way.
    if (GUI_CONTROLLER_Script && GUI_CONTROLLER_Script->GUI_BAR_Script && panels)
        GUI_CONTROLLER_Script->GUI_BAR_Script->Set_ExtensionInterface(&panels->IF_EXT_LOGIN);
    // Must come after the deletions, since it reads both stores again and would otherwise sign the
    // same user back in.
    ProcedAutoLogin();
}

void GUI_LOGIN::Choice_NewUser() {
    platform::Log::message("Choice_NewUser");
}

void GUI_LOGIN::Choice_OldUser() {
    ProcedAutoLogin();
}

void GUI_LOGIN::Flash(int index, ::flashtype type) const {
    auto* flash = GUI_CONTROLLER_Script ? GUI_CONTROLLER_Script->GUI_FLASH_Script : nullptr;
    const std::string& text = KES::TRANS_lib::GuiText(index);
    // Only the text's number is logged, and this happens even when there is no flash window to
    // show it.
    platform::Log::message("Login message " + std::to_string(index));
    if (!flash) return;
    // Refreshing empties the queue, so a login message displaces those still waiting. Both fades
    // have no length.
    flash->RefreshFlashMsg(std::make_shared<FlashMsg>(text, 10.0f, type, ::flashpos::center,
                                                      ::flashover::undefined, 0.0f, 0.0f, nullptr));
}
