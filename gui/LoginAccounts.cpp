// The account screens of the login window (activation, recovery, password change) and the
// routines their buttons start. The routines act only once their reply is in.
#include "core/GV_packs.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "core/TaskItem.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_LOGIN.h"
#include "gui/LoginRules.h"
#include "interaction/GUI_KEYBOARD.h"
#include "net/AccountRequests.h"
#include "platform/base/Log.h"
#include "platform/gui/Gui.h"
#include "platform/system/SystemLanguage.h"

namespace {

using KES::ENLACER_lib::ATLAS_Instruction;
using platform::Gui;
using platform::GuiRect;

const std::string& T(int i) {
    return KES::TRANS_lib::GuiText(i);
}

// The predicate keeps the raw pointer, so the item must outlive the wait. The routines below meet
// this by holding TI as a local of the coroutine, which stays alive while it is suspended.
platform::wait::Until Ready(const KES::TASK_lib::TASK_ITEM* item) {
    return platform::wait::Until{[item] { return item->ready; }};
}

} // namespace

void GUI_LOGIN::Show_ActivateUSER(const GuiRect& r) {
    const float W = r.width;
    Gui::label({50, 20, W - 50, 30}, T(125), Gui::style("h1_left"));
    Gui::label({10, 50, W - 20, 100}, T(126));
    Gui::label({10, 150, 190, 20}, T(127));
    Gui::label({200, 150, W - 210, 20}, REG_userID, Gui::skin().textField);
    Gui::label({10, 180, 190, 20}, T(128));
    REG_ACT_code = Gui::textField({200, 180, W - 210, 20}, REG_ACT_code, 500);
    // Two conditions hide the resend button. The flag hides it right after a press, so one press
    // sends one request; the counter keeps it hidden once it has reached 3, even if the flag is
    // false again.
    if (!email_sended_again && emails_sended <= 2 && Gui::button({10, 230, 190, 40}, T(129))) {
        startRoutine(Register_SEND_ActivationCode_Again(REG_userID, REG_email));
        email_sended_again = true;
        ++emails_sended;
    }
    // The routine takes its strings by value, so it works on what the fields held at the press.
    // Typing on while the reply is pending does not change the request.
    if (Gui::button({W - 200, 230, 190, 40}, T(130)))
        startRoutine(RegisterACTIVATE_ACTIVATIONCODE(REG_userID, REG_email, REG_ACT_code));
    MakeReturnButton(r);
}

void GUI_LOGIN::Show_ForgotPASSWORD(const GuiRect& r) {
    const float W = r.width;
    (void)Gui::button({10, 50, W - 20, 30}, T(113), Gui::style("h1_left"));
    Gui::label({10, 80, W - 20, 40}, T(114));
    Gui::label({10, 140, 190, 20}, T(115));
    REG_userID = Gui::textField({200, 140, W - 210, 20}, REG_userID);
    // Copied on each pass, so the name typed here already stands in the log-in form when the user
    // goes back. An emptied field empties the log-in name too.
    LOG_tempUser = REG_userID;
    Gui::label({10, 160, 190, 20}, T(116));
    REG_email = Gui::textField({200, 160, W - 210, 20}, REG_email);
    if (Gui::button({W - 300, 200, 290, 40}, T(117))) startRoutine(Solicitar_CREDENTIALS());
    MakeReturnButton(r);
}

void GUI_LOGIN::Show_ChangePASSWORD(const GuiRect& r) {
    namespace L = KES::GUI_lib::LOGIN;
    const float W = r.width;
    Gui::label({10, 50, W - 20, 30}, T(118), Gui::style("h1_left"));
    for (int i = 0; i < 3; ++i)
        (void)Gui::textField({0, -200, 0, 0}, "");
    Gui::label({10, 100, 190, 20}, T(120));
    ChPw_user = Gui::textField({200, 100, W - 210, 20}, ChPw_user);
    Gui::label({10, 140, 190, 20}, T(121));
    ChPw_lastpw = Gui::passwordField({200, 140, W - 210, 20}, ChPw_lastpw, U'*', 50);
    Gui::label({10, 180, 190, 20}, T(122));
    ChPw_newpw1 = Gui::passwordField({200, 180, W - 210, 20}, ChPw_newpw1, U'*', 50);
    Gui::label({10, 200, 190, 20}, T(123));
    ChPw_newpw2 = Gui::passwordField({200, 200, W - 210, 20}, ChPw_newpw2, U'*', 50);
    if (Gui::button({W - 300, 250, 290, 40}, T(124))) {
        // The new password is judged before the repetition: "abc" typed twice gives 133 for its 3
        // characters, and 134 appears only for a valid password whose repetition differs. The user
        // name and the old password are not tested here; the server's reply decides on them.
        if (!L::Check_Password_Length(ChPw_newpw1) || !L::Check_Password_AvailableChars(ChPw_newpw1))
            Flash(133, ::flashtype::warning);
        else if (!L::Check_Password_IDENTICAL(ChPw_newpw1, ChPw_newpw2))
            Flash(134, ::flashtype::warning);
        else
            startRoutine(Solicitar_CHANGEPASSWORD());
    }
    MakeReturnButton(r);
}

// Shared way back of the three account screens, called as their last step. The icon and ESC both
// lead to the log-in screen; without a keyboard script only the icon works. The rectangle is
// ignored because the icon has a fixed place.
void GUI_LOGIN::MakeReturnButton(const GuiRect&) {
    auto* keyboard = GUI_CONTROLLER_Script ? GUI_CONTROLLER_Script->GUI_KEYBOARD_Script : nullptr;
    const bool back = Gui::button({10, 10, 32, 32}, platform::GuiContent(Gui::icon("gui_prev_black")),
                                  Gui::style("b_transparent"));
    if (!back && !(keyboard && keyboard->CheckESC())) return;
    if (keyboard) keyboard->ListenESC_counter = 0;
    Login_TASK_ = Login_TASK::LOGIN;
}

// Registration runs in three steps: the local rules, the request, and on success the hand-over to
// the activation screen. A form that breaks a rule ends before anything is sent, and a refused
// request leaves the current screen and the log-in fields as they are.
platform::Routine GUI_LOGIN::Register_Name(std::string user, std::string pass1, std::string pass2,
                                           std::string email) {
    if (const int problem = KES::GUI_lib::LOGIN::FirstRegisterProblem(user, pass1, pass2, email)) {
        Flash(problem, ::flashtype::warning);
        co_return;
    }
    const auto ins = ATLAS_Instruction::RegisterREGISTERNAME;
    // The repeated password is left out: FirstRegisterProblem has already proved it equal to
    // pass1.
    const auto TI = KES::ENLACER_lib::SendAccountRequest(
        "Register_Name", ins, {user, pass1, email, platform::systemLanguageName(KES::Pack::USER().Language)});
    co_await Ready(TI.get());
    if (TI->error) {
        // A text of 0 means there is nothing to show, so the error then ends the routine silently.
        if (const auto m = KES::ENLACER_lib::AccountOutcomeMessage(ins, true, TI->server_msg); m.text)
            Flash(m.text, m.type);
        co_return;
    }
    // Name and password are carried over so that the log-in form is filled in once the account is
    // active. The two flags open the log-in section and close the registration form for the moment
    // Show_Login is drawn again.
    LOG_tempUser = user;
    LOG_tempPass = pass1;
    SHOW_REG_Module = false;
    SHOW_LOGIN_Module = true;
    Login_TASK_ = Login_TASK::ActivateUSER;
}

platform::Routine GUI_LOGIN::Register_SEND_ActivationCode_Again(std::string user, std::string email) {
    const auto ins = ATLAS_Instruction::RegisterSEND_ACTIVATIONCODE;
    const auto TI =
        KES::ENLACER_lib::SendAccountRequest("Register_SEND_ActivationCode_Again", ins, {user, email});
    co_await Ready(TI.get());
    if (TI->error) {
        const auto m = KES::ENLACER_lib::AccountOutcomeMessage(ins, true, TI->server_msg);
        Flash(m.text, m.type);
        co_return;
    }
    // Success shows no message. If the user left the activation screen while the request was
    // pending, a good reply brings them back to it.
    Login_TASK_ = Login_TASK::ActivateUSER;
}

platform::Routine GUI_LOGIN::RegisterACTIVATE_ACTIVATIONCODE(std::string user, std::string email,
                                                             std::string code) {
    const auto ins = ATLAS_Instruction::RegisterACTIVATE_ACTIVATIONCODE;
    const auto TI =
        KES::ENLACER_lib::SendAccountRequest("RegisterACTIVATE_ACTIVATIONCODE", ins, {user, email, code});
    co_await Ready(TI.get());
    // The status code only: a reply text never reaches the log.
    platform::Log::message("RegisterACTIVATE_ACTIVATIONCODE " + TI->server_msg);
    const auto m = KES::ENLACER_lib::AccountOutcomeMessage(ins, TI->error, TI->server_msg);
    // Only a success leaves the activation screen. After an error the user stays there with the
    // typed code and can correct it.
    if (!TI->error) Login_TASK_ = Login_TASK::LOGIN;
    Flash(m.text, m.type);
}

// Takes no arguments and reads the form's members itself. All these reads come before the wait, so
// later edits cannot mix into the request.
platform::Routine GUI_LOGIN::Solicitar_CREDENTIALS() {
    if (REG_userID.empty() && REG_email.empty()) {
        // Nothing to send: say what is missing instead of reporting it as sent.
        Flash(kRecoveryNeedsNameText, ::flashtype::warning);
        co_return;
    }
    // The name wins when both fields are filled: with "user1" and an email, only "user1" is sent.
    // The instruction and the value below are picked by the same test and must stay in step, or an
    // email would be sent as a name.
    const auto ins = REG_userID.empty() ? ATLAS_Instruction::RegisterSEND_ACCOUNT_INFORMATION_BY_EMAIL
                                        : ATLAS_Instruction::RegisterSEND_ACCOUNT_INFORMATION_BY_NAME;
    const auto TI = KES::ENLACER_lib::SendAccountRequest("Solicitar_CREDENTIALS", ins,
                                                         {REG_userID.empty() ? REG_email : REG_userID});
    co_await Ready(TI.get());
    const auto m = KES::ENLACER_lib::AccountOutcomeMessage(ins, TI->error, TI->server_msg);
    if (!TI->error) Login_TASK_ = Login_TASK::LOGIN;
    if (m.text) Flash(m.text, m.type);
}

// Sends the new password as it stands, without checking it. The length, character and repetition
// checks are done by Show_ChangePASSWORD, so another caller has to run them first.
platform::Routine GUI_LOGIN::Solicitar_CHANGEPASSWORD() {
    const auto ins = ATLAS_Instruction::RegisterCHANGE_PASSWORD;
    const auto TI = KES::ENLACER_lib::SendAccountRequest("Solicitar_CHANGEPASSWORD", ins,
                                                         {ChPw_user, ChPw_lastpw, ChPw_newpw1});
    co_await Ready(TI.get());
    const auto m = KES::ENLACER_lib::AccountOutcomeMessage(ins, TI->error, TI->server_msg);
    if (!TI->error) {
        Login_TASK_ = Login_TASK::LOGIN;
        // The password kept for the log-in form may be the one just replaced, so it is dropped and
        // the user types the new one.
        LOG_tempPass.clear();
    }
    Flash(m.text, m.type);
}
