#pragma once
// The login window (on "GUI"): the language choice, the welcome screen, the terms of use, the
// log-in screen with its demo entry, log-in and registration forms, the waiting screen, and the
// screens that activate an account, send forgotten account data and change the password. It
// runs the automatic sign-in with the remembered user and closes a session. The session id is
// remembered only in the protected store; no password, hash or session id is ever logged.
#include "core/FlashMsg.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

class GUI_CONTROLLER;
class LOADER_Script;
class WELCOME_Script;

namespace platform {
class Texture;
}

enum class Login_TASK {
    WELCOME = 0,
    LOGIN = 1,
    ActivateUSER = 2,
    ForgotPASSWORD = 3,
    ChangePASSWORD = 4,
    TermsOfUse = 5,
    CheckingCredentials = 6,
    LanguageSelector = 7,
};

class GUI_LOGIN : public platform::Component {
  public:
    // The GUI text shown when the recovery form is sent with neither a user name nor an e-mail.
    static constexpr int kRecoveryNeedsNameText = 144;

    platform::GuiRect CentralArea{0, 0, 480, 320};
    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;
    LOADER_Script* LOADER_Script_ = nullptr;
    WELCOME_Script* WELCOME_Script_ = nullptr;
    platform::GuiRect LOGIN_windowRectangle{200, 200, 200, 200};
    int window_number = 20;
    Login_TASK Login_TASK_ = Login_TASK::WELCOME;
    bool ENTER_PRESSED = false;
    std::string LOG_tempUser, LOG_tempPass, LOG_tempSID;
    std::string REG_userID, REG_email, REG_p1, REG_p2, REG_ACT_code;
    bool SHOW_LOGIN_Module = true;
    bool SHOW_REG_Module = true;
    const platform::Texture* TX_Logo = nullptr;
    glm::vec2 TOS_scrollviewvector{0.0f};
    std::vector<std::string> TRANS_TermsOfUse_terms;
    int TRANS_TermsOfUse_pag = 0;
    int TermOfUseState = 0;
    std::string ChPw_user, ChPw_lastpw, ChPw_newpw1, ChPw_newpw2;
    bool email_sended_again = false;
    int emails_sended = 0;

    void onCreate() override;
    // Drawn by the login panel's renderer while the central panel slot shows it.
    void MakeCONTENTS(const platform::GuiRect& WindowRect);
    void MakeLOGINWINDOW_window();

    void ProcedAutoLogin();
    void CloseSession();
    void Choice_NewUser();
    void Choice_OldUser();

    // The ten spellings the log-in form takes for the demo account.
    static bool IsDemoSpelling(const std::string& name);
    // The name the sign-in sends: every demo spelling becomes "demo".
    static std::string SignInName(const std::string& name);

    // The account routines (each with its own multi-task and item "Main").
    platform::Routine Register_Name(std::string user, std::string pass1, std::string pass2,
                                    std::string email);
    platform::Routine Register_SEND_ActivationCode_Again(std::string user, std::string email);
    platform::Routine RegisterACTIVATE_ACTIVATIONCODE(std::string user, std::string email, std::string code);
    platform::Routine Solicitar_CREDENTIALS();
    platform::Routine Solicitar_CHANGEPASSWORD();

    // The language selector and the compact switch of the settings panel.
    void Show_LanguageSelector(const platform::GuiRect& WindowRect);
    void Make_LangSelectorButts(const platform::GuiRect& Area, bool ReadFromSystemLang,
                                bool SolicitarWebOptions);
    void Make_LangSelectorButts_COMPACT(const platform::GuiRect& Area, const std::string& GS);

    // A 10-second centred flash message of GUI text `index`, shown at once.
    void Flash(int index, ::flashtype type) const;

  private:
    void Show_Welcome(const platform::GuiRect& r);
    void Show_TermsOfUse(const platform::GuiRect& r);
    void Show_Login(const platform::GuiRect& r);
    void Show_CheckingCredentials(const platform::GuiRect& r);
    void Show_ActivateUSER(const platform::GuiRect& r);
    void Show_ForgotPASSWORD(const platform::GuiRect& r);
    void Show_ChangePASSWORD(const platform::GuiRect& r);
    void MakeEnterButtons(float Hoffset, const platform::GuiRect& r);
    void MakeReturnButton(const platform::GuiRect& r);
    void LoginSection(const platform::GuiRect& r);
    void RegisterSection(const platform::GuiRect& r, float H0);
    void ReadTermsPage(const platform::GuiRect& r);
    void StartPressEnter();
    void StartWelcome();
    bool ChooseLanguage(bool spanish);
};
