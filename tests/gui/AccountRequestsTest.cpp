// The account routines of the login window against the peer: each outcome's message and
// screen, in one table; and the registration rules, checked before anything is sent.
#include "StartupFrames.h"

#include "core/GuiTextTable.h"
#include "gui/GUI_FLASH.h"
#include "gui/LoginRules.h"
#include "peer/DecodedRequest.h"
#include "platform/base/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using atlas::test::StartupFrames;
using Routine = std::function<platform::Routine(GUI_LOGIN&)>;

// Plays one login routine at a time against the scripted peer, then lets the tests look at the
// screen reached, the message shown and the requests that the router recorded.
class AccountRequests : public StartupFrames {
  protected:
    void SetUp() override {
        StartupFrames::SetUp();
        // The start-up stays out of the way; the GUI texts come from the pack.
        Build([](LOADER_Script& l) { l.LoginEnabled = false; });
        Run({}, 3);
    }
    // Runs the routine to its end; the routine starts on the login screen given.
    void Play(const Routine& routine, Login_TASK from) {
        // The window is shared by all rows of a table, so the screen and both the waiting and the
        // current message are reset. Otherwise a case that expects no message could see the one
        // before it.
        login->Login_TASK_ = from;
        flash->FH.Clear();
        flash->CurrentMsg = std::make_shared<FlashMsg>();
        auto handle = login->startRoutine(routine(*login));
        // The 200 frames are a limit, not a wait: Run stops as soon as the routine is done. If it
        // never is, the assertion leaves Play only, and the calling test goes on to its own
        // checks.
        Run([&handle] { return handle.done(); }, 200);
        ASSERT_TRUE(handle.done());
        Run({}, 30); // the flash window takes up a message in its own frames
    }
};

// One row: the peer answers instruction with status, the routine starts on screen from, and it
// must end on screen to with the given message.
struct Case {
    const char* name;
    const char* instruction;
    const char* status;
    Routine routine;
    Login_TASK from;
    int text; // 0: no message
    ::flashtype type;
    Login_TASK to;
};

TEST_F(AccountRequests, EachOutcomeShowsItsMessageAndMovesToItsScreen) {
    using L = Login_TASK;
    using F = ::flashtype;
    const auto reg = [](GUI_LOGIN& g) { return g.Register_Name("newuser", "pass1!", "pass1!", "a@b.org"); };
    const auto again = [](GUI_LOGIN& g) {
        return g.Register_SEND_ActivationCode_Again("newuser", "a@b.org");
    };
    const auto activate = [](GUI_LOGIN& g) {
        return g.RegisterACTIVATE_ACTIVATIONCODE("newuser", "a@b.org", "c1");
    };
    // The recovery routine takes its input from the window's fields, and a filled user name makes
    // it ask by name.
    const auto recover = [](GUI_LOGIN& g) {
        g.REG_userID = "newuser";
        return g.Solicitar_CREDENTIALS();
    };
    // The name has to be cleared, as the rows before left "newuser" in the field and the request
    // would then go out by name instead of by e-mail.
    const auto byEmail = [](GUI_LOGIN& g) {
        g.REG_userID.clear();
        g.REG_email = "a@b.org";
        return g.Solicitar_CREDENTIALS();
    };
    const auto change = [](GUI_LOGIN& g) {
        g.ChPw_user = "newuser";
        g.ChPw_lastpw = "old";
        g.ChPw_newpw1 = g.ChPw_newpw2 = "new-pass";
        g.LOG_tempPass = "typed";
        return g.Solicitar_CHANGEPASSWORD();
    };
    // Where the screen should change, from and to differ so that the move can be seen: "e-mail
    // sent again" starts on LOGIN and must reach ActivateUSER. Where it should stay, they are
    // equal, as in "code invalid".
    const Case cases[] = {
        {"registered", "RegisterREGISTERNAME", "RegisterUSERCREATED", reg, L::LOGIN, 0, F::undefined,
         L::ActivateUSER},
        {"duplicate user", "RegisterREGISTERNAME", "RegisterDUPLICATEUSER", reg, L::LOGIN, 136, F::error,
         L::LOGIN},
        {"duplicate e-mail", "RegisterREGISTERNAME", "RegisterDUPLICATEEMAIL", reg, L::LOGIN, 137, F::error,
         L::LOGIN},
        {"registration error", "RegisterREGISTERNAME", "RegisterERRORONREGISTRATION", reg, L::LOGIN, 138,
         F::error, L::LOGIN},
        {"e-mail sent again", "RegisterSEND_ACTIVATIONCODE", "RegisterEMAILSENDED", again, L::LOGIN, 0,
         F::undefined, L::ActivateUSER},
        {"e-mail not sent", "RegisterSEND_ACTIVATIONCODE", "RegisterEMAILUNSENDED", again, L::ActivateUSER,
         138, F::error, L::ActivateUSER},
        {"activated", "RegisterACTIVATE_ACTIVATIONCODE", "RegisterUSERACTIVATED", activate, L::ActivateUSER,
         139, F::inf, L::LOGIN},
        {"code invalid", "RegisterACTIVATE_ACTIVATIONCODE", "RegisterACTIVATIONCODEINVALIDO", activate,
         L::ActivateUSER, 140, F::error, L::ActivateUSER},
        {"data sent", "RegisterSEND_ACCOUNT_INFORMATION_BY_NAME", "CredentialsSENDED", recover,
         L::ForgotPASSWORD, 141, F::inf, L::LOGIN},
        {"data not sent", "RegisterSEND_ACCOUNT_INFORMATION_BY_NAME", "CredentialsUNSENDED", recover,
         L::ForgotPASSWORD, 142, F::inf, L::ForgotPASSWORD},
        {"no such user", "RegisterSEND_ACCOUNT_INFORMATION_BY_EMAIL", "UserUNFOUND", byEmail,
         L::ForgotPASSWORD, 143, F::inf, L::ForgotPASSWORD},
        {"password changed", "RegisterCHANGE_PASSWORD", "CHANGE_PASSWORD_SUCCESSFULLY", change,
         L::ChangePASSWORD, 150, F::inf, L::LOGIN},
        {"password not changed", "RegisterCHANGE_PASSWORD", "CHANGE_PASSWORD_ERROR", change,
         L::ChangePASSWORD, 151, F::error, L::ChangePASSWORD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer must be set before Play, which sends the request and handles the reply in one
        // go.
        accounts.status(c.instruction, c.status);
        // Recorded requests pile up over the rows. Four rows register, so the fourth finds three
        // already there and must end with four; comparing with the earlier count shows that each
        // row sent exactly one.
        const auto before = router->decodedOf(c.instruction).size();
        Play(c.routine, c.from);
        EXPECT_EQ(router->decodedOf(c.instruction).size(), before + 1);
        EXPECT_EQ(login->Login_TASK_, c.to);
        EXPECT_EQ(flash->CurrentMsg->msg, c.text ? KES::TRANS_lib::GuiText(c.text) : std::string());
        if (c.text) {
            // Without this, a text missing from the pack could pass the comparison above as two
            // equal empty strings.
            EXPECT_FALSE(flash->CurrentMsg->msg.empty());
            EXPECT_EQ(flash->CurrentMsg->flashtype, c.type);
            EXPECT_FLOAT_EQ(flash->CurrentMsg->duration, 10.0f);
        }
    }
    // What the successful registration left for the first sign-in.
    EXPECT_EQ(login->LOG_tempUser, "newuser");
    // The first of four registrations, all sent with the same values.
    const auto sent = router->decodedOf("RegisterREGISTERNAME").front();
    // Comparing the whole list also shows that the name was sent once only.
    EXPECT_EQ(sent.values("RegInf_user"), std::vector<std::string>{"newuser"});
    EXPECT_EQ(sent.value("RegInf_pass"), "pass1!");
    // The language is not among the arguments of Register_Name; the routine adds it itself.
    EXPECT_EQ(sent.value("RegInf_lang"), "English");
}

// With both fields filled the name wins, and exactly one request goes out.
TEST_F(AccountRequests, RecoveryWithAUserNameAndAnEmailSendsOnlyTheName) {
    login->REG_userID = "newuser";
    login->REG_email = "a@b.org";
    Play([](GUI_LOGIN& g) { return g.Solicitar_CREDENTIALS(); }, Login_TASK::ForgotPASSWORD);
    ASSERT_EQ(router->decodedOf("RegisterSEND_ACCOUNT_INFORMATION_BY_NAME").size(), 1u);
    EXPECT_TRUE(router->decodedOf("RegisterSEND_ACCOUNT_INFORMATION_BY_EMAIL").empty());
}

TEST_F(AccountRequests, RecoveryWithBothFieldsEmptyAsksForOneAndSendsNothing) {
    login->REG_userID.clear();
    login->REG_email.clear();
    Play([](GUI_LOGIN& g) { return g.Solicitar_CREDENTIALS(); }, Login_TASK::ForgotPASSWORD);
    // This covers everything sent since SetUp, so it also depends on the start-up's sign-in being
    // turned off there.
    EXPECT_TRUE(router->exchanges().empty());
    EXPECT_EQ(login->Login_TASK_, Login_TASK::ForgotPASSWORD);
    EXPECT_EQ(flash->CurrentMsg->msg, KES::TRANS_lib::GuiText(GUI_LOGIN::kRecoveryNeedsNameText));
    EXPECT_FALSE(flash->CurrentMsg->msg.empty());
    EXPECT_EQ(flash->CurrentMsg->flashtype, ::flashtype::warning);
}

TEST_F(AccountRequests, TheRegistrationRulesAreCheckedBeforeAnythingIsSent) {
    struct Rule {
        const char* name;
        const char* user;
        const char* pass1;
        const char* pass2;
        const char* email;
        int text;
    };
    // Each row breaks a single rule and keeps the others, so the expected text points to that
    // rule: 132 for the name, 133 for the password, 134 for the repeat, 135 for the e-mail. Rows
    // that get past the name with "abcd" and past the password with "pass" show that four
    // characters are enough for both, while three are refused.
    const Rule rules[] = {
        {"name of three", "abc", "pass", "pass", "a@b.org", 132},
        {"upper case in the name", "Abcd", "pass", "pass", "a@b.org", 132},
        {"name of seventeen", "abcdefghijklmnopq", "pass", "pass", "a@b.org", 132},
        {"password of three", "abcd", "pas", "pas", "a@b.org", 133},
        {"password with a blank", "abcd", "pa ss", "pa ss", "a@b.org", 133},
        {"passwords differ", "abcd", "pass", "Pass", "a@b.org", 134},
        {"no dot after the at sign", "abcd", "pass", "pass", "a@borg", 135},
        {"ends in a dot", "abcd", "pass", "pass", "a@b.", 135},
        {"two at signs", "abcd", "pass", "pass", "a@b@c.org", 135},
    };
    for (const auto& r : rules) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(KES::GUI_lib::LOGIN::FirstRegisterProblem(r.user, r.pass1, r.pass2, r.email), r.text);
        EXPECT_FALSE(KES::GUI_lib::LOGIN::CheckRegisterData(r.user, r.pass1, r.pass2, r.email));
        // Capturing r by reference works because Play runs the routine before the loop moves to
        // the next row.
        Play([&r](GUI_LOGIN& g) { return g.Register_Name(r.user, r.pass1, r.pass2, r.email); },
             Login_TASK::LOGIN);
        EXPECT_EQ(flash->CurrentMsg->msg, KES::TRANS_lib::GuiText(r.text));
        EXPECT_EQ(flash->CurrentMsg->flashtype, ::flashtype::warning);
    }
    // Checked once after the loop, so a request sent by any of the rows would show.
    EXPECT_TRUE(router->exchanges().empty());
    // The accepting side: a hyphen, an underscore and digits may stand in a name, and these
    // symbols in a password.
    EXPECT_TRUE(KES::GUI_lib::LOGIN::CheckRegisterData("ab-c_1", "A1!$%&@", "A1!$%&@", "@x.y"));
}

} // namespace

namespace {

TEST_F(AccountRequests, NoReplyTextOfAnAccountRequestReachesTheLog) {
    // One bad reply: the request is then retried five seconds later, after these frames.
    router->on("RegisterREGISTERNAME",
               [](const atlas::peer::DecodedRequest&, const atlas::peer::PeerRequest&) {
                   // The body is not a valid reply and carries an address of its own, so a leak of
                   // reply text can be told from a leak of typed text.
                   return atlas::peer::PeerReply::of("NOT KEDATA mail-of-ana@b.org");
               });
    // Capturing starts before the routine, so the lines written while sending are searched too.
    platform::LogCapture log;
    // Play is not used here because it requires the routine to finish, and this one is still
    // waiting to retry when the frames end.
    login->startRoutine(login->Register_Name("newuser", "Typed-pw9!", "Typed-pw9!", "typed@b.org"));
    // Through the reply check and the decoding.
    Run({}, 200);
    // Exactly one request means that the retry has not begun, so the single error line expected
    // below belongs to this reply.
    ASSERT_EQ(router->decodedOf("RegisterREGISTERNAME").size(), 1u);
    // Shows that the typed address really was sent, without which its absence from the log would
    // prove nothing.
    EXPECT_EQ(router->decodedOf("RegisterREGISTERNAME")[0].value("RegInf_email"), "typed@b.org");
    EXPECT_EQ(log.count(platform::LogLevel::Error, "NOT KEDATA:<reply text withheld>"), 1)
        << "the bad reply is reported without its text";
    // Neither the reply nor anything the user typed is in any line.
    for (const auto& line : log.lines())
        for (const char* secret : {"mail-of-ana", "Typed-pw9!", "typed@b.org"})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

} // namespace
