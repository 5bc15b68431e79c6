// The screens of the login window on the way in: welcome, terms of use, log-in (with the demo
// entry and the registration form) and the waiting screen while the sign-in runs.
#include "core/GV_packs.h"
#include "core/GuiTextTable.h"
#include "core/LOADER_Script.h"
#include "core/MultiTASK.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "core/WELCOME_Script.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_LOGIN.h"
#include "interaction/GUI_KEYBOARD.h"
#include "net/GV_packs_OFFMODE.h"
#include "platform/gui/Gui.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/UrlOpener.h"

#include <algorithm>
#include <cctype>

namespace {

using platform::Gui;
using platform::GuiRect;

const std::string& T(int i) {
    return KES::TRANS_lib::GuiText(i);
}

// A job that is not found counts as 0, the same as one that has just begun. Show_Welcome therefore
// looks up the translation job separately before it gives that job a weight.
float Percent(const char* id) {
    const auto job = KES::TASK_lib::Find_MultiTASK(id);
    return job ? job->percent : 0.0f;
}

// Either pointer may be null; its part is then left out.
void LogoAndBusy(GUI_CONTROLLER* controller, const platform::Texture* logo, float W, float H) {
    if (logo) Gui::drawTexture({W / 2 - 192, H / 2 - 96, 384, 192}, logo);
    if (controller) controller->CreateTimer({W / 2 - 10, H - 40, 20, 20});
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

void GUI_LOGIN::Show_Welcome(const GuiRect& r) {
    const float W = r.width, H = r.height;
    const float w = Percent("WELCOME");
    const bool texts = KES::TASK_lib::Find_MultiTASK("GENERATE_GUI_TRANSLATIONS") != nullptr;
    // The translation job counts for 95 % when it exists; otherwise the welcome job counts alone.
    // With the welcome at 1 and the translations at 0.5, p is 0.05 + 0.475 = 0.525 and the busy
    // screen stays. Both must reach 1 to get past it.
    const float p = texts ? 0.05f * w + 0.95f * Percent("GENERATE_GUI_TRANSLATIONS") : w;
    if (p < 1) {
        LogoAndBusy(GUI_CONTROLLER_Script, TX_Logo, W, H);
        return;
    }
    auto* welcome = WELCOME_Script_;
    const std::string title = welcome ? welcome->Welcome_TITLE->TransMsg : std::string();
    Gui::label({10, 20, W - 20, 30}, title, Gui::style("h1_left"));
    if (welcome) Gui::label({10, 50, W - 20, 130}, welcome->Welcome_MSG->TransMsg);
    if (welcome && !welcome->Welcome_LINK_url.empty() &&
        Gui::button({10, 180, W - 20, 20}, welcome->Welcome_LINK_text->TransMsg, Gui::style("bw_redbutt")))
        platform::UrlOpener::open(welcome->Welcome_LINK_url);
    const bool pressed = Gui::button({W / 2 - 50, H - 110, 100, 100},
                                     platform::GuiContent(welcome ? welcome->Welcome_IMG : nullptr),
                                     Gui::style("b_transparent"));
    // An empty title, which is also what a missing welcome script gives, means there is nothing to
    // greet with, so the window moves on without a click.
    if (pressed || title.empty()) Login_TASK_ = Login_TASK::TermsOfUse;
}

void GUI_LOGIN::Show_TermsOfUse(const GuiRect& r) {
    const float W = r.width, H = r.height;
    auto& settings = platform::SettingsStore::instance();
    if (!settings.hasKey("TOS_accepted")) {
        settings.setString("TOS_accepted", "ON");
        settings.save();
    }
    // Accepting takes effect on the next pass: the buttons below only store "ON", and this test
    // then finds it and starts the automatic log-in. Offline mode goes the same way whatever is
    // stored.
    if (settings.getString("TOS_accepted") == "ON" || KES::Pack::OFFMODE().offline) {
        ProcedAutoLogin();
        return;
    }
    // State 1 replaces the question with the reader, whose back button sets the state to 0 again.
    if (TermOfUseState == 1) {
        ReadTermsPage(r);
        return;
    }
    bool accept = Gui::button({W / 2 - 192, H / 2 - 96, 384, 192}, platform::GuiContent(TX_Logo),
                              Gui::style("b_transparent"));
    if (!accept) accept = Gui::button({40, H - 70, W - 80, 40}, T(101), Gui::style("h4_center"));
    if (accept) {
        settings.setString("TOS_accepted", "ON");
        settings.save();
    }
    if (Gui::button({20, H - 20, W - 40, 20}, T(99), Gui::style("h5_center"))) TermOfUseState = 1;
}

void GUI_LOGIN::ReadTermsPage(const GuiRect& r) {
    const float W = r.width, H = r.height;
    if (Gui::button({10, 10, 32, 32}, platform::GuiContent(Gui::icon("gui_prev_black")),
                    Gui::style("b_transparent")))
        TermOfUseState = 0;
    Gui::label({60, 0, W - 60, 30}, T(100), Gui::style("h1_center"));
    const int pages = static_cast<int>(TRANS_TermsOfUse_terms.size());
    // With no pages the upper bound becomes max(-1, 0) = 0, which keeps the range valid for
    // std::clamp. The index 0 is then not used for a lookup, because the page text falls back to
    // an empty string.
    TRANS_TermsOfUse_pag = std::clamp(TRANS_TermsOfUse_pag, 0, std::max(pages - 1, 0));
    const std::string page =
        pages > 0 ? TRANS_TermsOfUse_terms[static_cast<std::size_t>(TRANS_TermsOfUse_pag)] : "";
    platform::GuiStyle style = Gui::skin().label;
    style.alignment = platform::TextAnchor::UpperLeft;
    // The text height is measured for the same width it is drawn with. The scrolled content is 40
    // higher than the text to make room for the next button beneath it.
    const float w = W - 40, h = style.calcHeight(page, w), V = H - 110;
    TOS_scrollviewvector = Gui::beginScrollView({5, 50, W - 10, V}, TOS_scrollviewvector, {0, 0, w, h + 40});
    Gui::label({10, 0, w, h}, page, style);
    const bool next = Gui::button({w - 50, h, 40, 40}, platform::GuiContent(Gui::icon("gui_next")));
    Gui::endScrollView();
    if (!next) return;
    // The button scrolls on while text may remain and turns the page otherwise; the step of V - 20
    // keeps 20 units of the old view visible. With V = 400 and h = 900, a press at y = 510 gives
    // 890 and scrolls, while at the bottom, y = 540, it gives 920 and turns the page.
    if (TOS_scrollviewvector.y + V - 20 <= h) {
        TOS_scrollviewvector.y += V - 20;
        return;
    }
    TOS_scrollviewvector.y = 0;
    TRANS_TermsOfUse_pag = std::min(TRANS_TermsOfUse_pag + 1, std::max(pages - 1, 0));
    // An empty entry ends the terms: if the last of three pages is empty, next on the second page
    // leads back to the first. Without an empty entry the reader stays on the last page. The test
    // for no pages must come first, as it guards the lookup.
    if (pages == 0 || TRANS_TermsOfUse_terms[static_cast<std::size_t>(TRANS_TermsOfUse_pag)].empty())
        TRANS_TermsOfUse_pag = 0;
}

void GUI_LOGIN::Show_Login(const GuiRect& r) {
    const float W = r.width;
    for (int i = 0; i < 6; ++i)
        (void)Gui::textField({-100, -100, 0, 0}, "");
    if (!KES::Pack::USER().CREDS.IsLogged()) {
        if (Gui::button({10, 20, W - 20, 30}, T(102), Gui::style("h1_left"))) {
            // The demo entry fills in the name itself and clears the other two values, so nothing
            // left from an earlier attempt accompanies it into StartPressEnter.
            LOG_tempUser = "demo";
            LOG_tempPass.clear();
            LOG_tempSID.clear();
            StartPressEnter();
        }
    } else {
        auto* keyboard = GUI_CONTROLLER_Script ? GUI_CONTROLLER_Script->GUI_KEYBOARD_Script : nullptr;
        const bool back = Gui::button({10, 10, 32, 32}, platform::GuiContent(Gui::icon("gui_prev_black")),
                                      Gui::style("b_transparent"));
        // A user who is already logged in can leave the log-in window here: the controller goes to
        // the dissection step and the bar drops its extension window.
        if (back || (keyboard && keyboard->CheckESC())) {
            if (keyboard) keyboard->ListenESC_counter = 0;
            if (GUI_CONTROLLER_Script) {
                GUI_CONTROLLER_Script->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
                if (GUI_CONTROLLER_Script->GUI_BAR_Script)
                    GUI_CONTROLLER_Script->GUI_BAR_Script->Set_ExtensionInterface(nullptr);
            }
        }
    }
    if (Gui::button({10, 50, W - 20, 30}, T(103), Gui::style("h1_left"))) {
        SHOW_LOGIN_Module = !SHOW_LOGIN_Module;
        // Opening this section empties its fields and closes the registration form;
        // RegisterSection closes this one in turn. Closing it leaves the fields alone.
        if (SHOW_LOGIN_Module) {
            LOG_tempUser.clear();
            LOG_tempPass.clear();
            LOG_tempSID.clear();
            SHOW_REG_Module = false;
        }
    }
    // Offset of the registration heading, which is drawn 50 lower. Closed, it lands at 80, right
    // under the log-in heading; open, at 240, below the last link, which ends at 180. It is read
    // after the toggle so that the layout follows in the same pass.
    const float H0 = SHOW_LOGIN_Module ? 190 : 30;
    if (SHOW_LOGIN_Module) LoginSection(r);
    if (KES::Pack::GUIs().show_RegisterForm) RegisterSection(r, H0);
}

void GUI_LOGIN::LoginSection(const GuiRect& r) {
    const float W = r.width;
    Gui::label({10, 80, 90, 20}, T(106), Gui::style("h4_center"));
    LOG_tempUser = Gui::textField({100, 80, W - 110, 20}, LOG_tempUser, 500);
    // For a demo name the password field disappears, but the value of LOG_tempPass is kept.
    if (!IsDemoSpelling(LOG_tempUser)) {
        Gui::label({10, 110, 90, 20}, T(107), Gui::style("h4_center"));
        LOG_tempPass = Gui::passwordField({100, 110, W - 110, 20}, LOG_tempPass, U'*', 50);
    }
    MakeEnterButtons(30, r);
    if (Gui::button({100, 140, W - 150, 20}, T(108), Gui::style("h5_center")))
        Login_TASK_ = Login_TASK::ForgotPASSWORD;
    if (Gui::button({100, 160, W - 150, 20}, T(109), Gui::style("h5_center")))
        Login_TASK_ = Login_TASK::ChangePASSWORD;
}

void GUI_LOGIN::MakeEnterButtons(float Hoffset, const GuiRect& r) {
    if (ENTER_PRESSED) return;
    // No enter button for the user who is already logged in. The test for an empty field comes
    // first because an empty stored name would otherwise match it and hide the button.
    if (!LOG_tempUser.empty() && LOG_tempUser == KES::Pack::USER().CREDS.GetUser()) return;
    if (Gui::button({r.width - 42, Hoffset + 115, 32, 32}, platform::GuiContent(Gui::icon("gui_next"))))
        StartPressEnter();
}

void GUI_LOGIN::RegisterSection(const GuiRect& r, float H0) {
    const float W = r.width;
    if (Gui::button({10, H0 + 50, W - 20, 30}, T(104), Gui::style("h1_left"))) {
        SHOW_REG_Module = !SHOW_REG_Module;
        if (SHOW_REG_Module) SHOW_LOGIN_Module = false;
    }
    if (!SHOW_REG_Module) return;
    const float y0 = H0 + 90;
    (void)Gui::textField({2000, y0, W - 210, 20}, "");
    Gui::label({10, y0, 190, 20}, T(106));
    // The name is lowered on its way into the field because the name rule refuses capitals:
    // "User1" typed now reads "user1" on the next pass.
    REG_userID = Gui::textField({200, y0, W - 210, 20}, Lower(REG_userID));
    // While the form is open the log-in name follows the registration name.
    LOG_tempUser = REG_userID;
    Gui::label({10, H0 + 120, 190, 20}, T(110));
    REG_email = Gui::textField({200, H0 + 120, W - 210, 20}, REG_email);
    Gui::label({10, H0 + 150, 190, 20}, T(107));
    REG_p1 = Gui::passwordField({200, H0 + 150, W - 210, 20}, REG_p1, U'*', 16);
    Gui::label({10, H0 + 170, 190, 20}, T(111));
    REG_p2 = Gui::passwordField({200, H0 + 170, W - 210, 20}, REG_p2, U'*', 16);
    if (Gui::button({W - 300, H0 + 200, 290, 40}, T(112) + "\n" + REG_email))
        startRoutine(Register_Name(REG_userID, REG_p1, REG_p2, REG_email));
}

void GUI_LOGIN::Show_CheckingCredentials(const GuiRect& r) {
    const float W = r.width, H = r.height;
    LogoAndBusy(GUI_CONTROLLER_Script, TX_Logo, W, H);
    Gui::label({W - 150, H - 30, 150, 20}, LOADER_Script_ ? LOADER_Script_->CheckStep : std::string(),
               Gui::style("h6_center"));
}
