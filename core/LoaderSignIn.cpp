// The sign-in of the start-up chain: the remembered user, a typed user or the demo account.
// Nothing of the user name, the password, its digest or the session id reaches the log.
#include "core/EncDigest.h"
#include "core/GV_packs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/GV_packs_TASKS.h"
#include "core/LOADER_Script.h"
#include "core/MultiTASK.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "core/TRANSLATIONS_Script.h"
#include "core/TaskItem.h"
#include "core/TextFields.h"
#include "core/TransLocales.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_LOGIN.h"
#include "net/ComunicateWithSever.h"
#include "net/GV_packs_OFFMODE.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/RunConfig.h"
#include "platform/storage/ProtectedStore.h"
#include "platform/storage/SettingsStore.h"

namespace {

using KES::TASK_lib::MultiTASK;

} // namespace

// Runs one sign-in over several frames. The two early exits come before ENTER_PRESSED is set, so
// they leave the form's state alone. After that point the routine ends in LetsPlay, online or
// offline, or in SignInFailed when the request reports an error.
platform::Routine LOADER_Script::PressEnter() {
    auto* login = GUI_LOGIN_Script;
    if (!login) co_return;
    // Every spelling of the demo account signs in as the one demo account.
    login->LOG_tempUser = GUI_LOGIN::SignInName(login->LOG_tempUser);
    auto& user = KES::Pack::USER();
    if (login->LOG_tempUser == user.CREDS.GetUser()) co_return;
    login->ENTER_PRESSED = true;
    login->Login_TASK_ = Login_TASK::CheckingCredentials;
    CheckStep = "Login...";
    // Offline there is no server to ask: the fixed demo account is signed in with an empty
    // password and nothing is written to the stores.
    if (KES::Pack::OFFMODE().offline) {
        platform::Log::message("Offline user");
        user.Login("5", "0", "demo", "");
        startRoutine(LetsPlay());
        co_return;
    }
    if (CargarTraducciones && TRANSLATIONS_Script_) {
        // The task index and a random number set this ID apart from the plain
        // GENERATE_GUI_TRANSLATIONS job of the welcome step. The sign-in does not wait for these
        // translations.
        const std::string id = "GENERATE_GUI_TRANSLATIONS_" +
                               std::to_string(KES::Pack::TASKS().MultiTASKS_index) + "_" +
                               std::to_string(platform::Random::value());
        TRANSLATIONS_Script_->StartGUITranslations(
            KES::TASK_lib::Anadir_MultiTASK(std::make_shared<MultiTASK>(id)));
        if (GUI_BAR_Script) GUI_BAR_Script->LeftBar.TranslateBar();
    }
    // The request table must have entries before a request can be sent.
    co_await platform::wait::Until{[] { return !KES::Pack::ENLACER().CTs.empty(); }};
    auto job = KES::TASK_lib::Anadir_MultiTASK_withMain(std::make_shared<MultiTASK>("LOGIN"), "Main");
    // Without a registered job the request still needs an item to report to, so a local one takes
    // its place; the next line adds a Main item if the job has none.
    if (!job) job = std::make_shared<MultiTASK>("LOGIN");
    const auto TI =
        job->main() ? job->main() : job->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main"));
    KES::ENLACER_lib::ComunicateWithSever(
        TI, KES::ENLACER_lib::ATLAS_Instruction::CheckLOGIN2,
        {login->LOG_tempUser, KES::ENC_lib::Md5Sum(login->LOG_tempPass), login->LOG_tempSID});
    // The raw pointer stays valid during the wait because TI, held in the routine's frame, owns
    // the item.
    const auto* item = TI.get();
    co_await platform::wait::Until{[item] { return item->ready; }};
    if (TI->error) {
        SignInFailed(TI->server_msg);
        co_return;
    }
    const auto parts = KES::TextFields::Split(TI->resource_id);
    // Only a reply of exactly two parts carries a session id; with any other count the session
    // stays empty, while the first part is still taken as the user's id.
    const std::string session = parts.size() == 2 ? parts[1] : std::string();
    // This must come before RememberSignIn, which empties the name field for the demo account.
    user.Login(parts[0], session, login->LOG_tempUser, login->LOG_tempPass);
    login->LOG_tempSID = session;
    RememberSignIn(session);
    login->LOG_tempPass.clear();
    const auto translator = platform::RunConfig::get(kTranslatorSetting);
    if (translator && *translator == parts[0]) {
        for (const char* code : {"ES", "EN"})
            if (auto l = KES::TRANS_lib::GetLocale(code)) KES::TRANS_lib::ToggleLocale(*l, true);
    }
    startRoutine(LetsPlay());
}

// Deletes the old entries first, so that a demo sign-in leaves none of these keys behind. Other
// users get their name and session id written back, but not the password. GUI_LOGIN_Script must
// exist here; PressEnter has checked it.
void LOADER_Script::RememberSignIn(const std::string& session) {
    auto& settings = platform::SettingsStore::instance();
    auto& secrets = platform::ProtectedStore::instance();
    settings.deleteKey("LOG_tempUser");
    settings.deleteKey("LOG_tempPass");
    // Kept only in the protected store; a copy in the plain store (an older build) goes too.
    settings.deleteKey("LOG_tempSID");
    settings.save();
    secrets.deleteKey("LOG_tempSID");
    auto* login = GUI_LOGIN_Script;
    if (login->LOG_tempUser != "demo") {
        settings.setString("LOG_tempUser", login->LOG_tempUser);
        settings.save();
        secrets.setString("LOG_tempSID", session);
        return;
    }
    login->LOG_tempUser.clear();
    login->LOG_tempSID.clear();
}

// Puts the form back into a state the user can act on. An account that is not activated goes to
// the activation step with its name filled in; other failures return to the login, and only
// LoginFAILED also flashes a warning.
void LOADER_Script::SignInFailed(const std::string& status) {
    auto* login = GUI_LOGIN_Script;
    if (status == "UserNOTACTIVATED") {
        login->ENTER_PRESSED = false;
        login->Login_TASK_ = Login_TASK::ActivateUSER;
        login->REG_userID = login->LOG_tempUser;
        return;
    }
    if (GUI_BAR_Script) {
        GUI_BAR_Script->Open_LOGIN();
    } else {
        login->ENTER_PRESSED = false;
        login->Login_TASK_ = Login_TASK::LOGIN;
    }
    if (status == "LoginFAILED") login->Flash(160, ::flashtype::warning);
}
