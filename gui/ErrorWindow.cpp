// The error window's drawing.
#include "core/GV_packs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_ERROR.h"
#include "interaction/GUI_KEYBOARD.h"
#include "net/DescargaPendiente.h"
#include "platform/base/RunConfig.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"
#include "platform/system/UrlOpener.h"

using platform::Gui;
using platform::GuiRect;

// Looks the controller up on the same scene object at each call; the result is null when there is
// none, so callers test it.
GUI_CONTROLLER* GUI_ERROR::controller() {
    return sceneObject().getComponent<GUI_CONTROLLER>().get();
}

GUI_KEYBOARD* GUI_ERROR::keyboard() {
    return sceneObject().getComponent<GUI_KEYBOARD>().get();
}

void GUI_ERROR::Cargar_ERRORWINDOW_window(int) {
    MakeCONTENTS(ERROR_windowRectangle);
}

// Centres a 440 by 320 area in the window: for 1000 by 600 it starts at 280, 140. The rectangles
// below are relative to it. Without ERROR_data nothing is drawn, but the group is still closed, so
// begin and end stay paired.
void GUI_ERROR::MakeCONTENTS(const GuiRect& WindowRect) {
    CentralArea = {WindowRect.width / 2 - 220, WindowRect.height / 2 - 160, 440, 320};
    Gui::beginGroup(CentralArea);
    if (ERROR_data) {
        const auto& content = *ERROR_data;
        Gui::label({10, 52, 400, 20}, content.ErrorTITLE->TransMsg, Gui::style("h4_center"));
        // The message's own picture wins; the connection-lost image fills in only when there is
        // none and the connection is lost.
        const platform::Texture* picture = content.ErrorTXT.get();
        if (!picture && KES::Pack::ENLACER().Connection == KES::GV_packs::ConnectioState::Lost)
            if (auto* gui = controller()) picture = gui->ConnectionLostImage.get();
        if (picture) Gui::drawTexture({10, 82, 128, 128}, picture);
        // With a picture the text starts 12 units right of its edge (10 + 128 = 138); without one
        // it takes the full 400.
        const GuiRect message = picture ? GuiRect{150, 82, 250, 230} : GuiRect{0, 82, 400, 230};
        Gui::label(message, content.ErrorMSG->TransMsg, Gui::style("w_error_central_text"));
        if (KES::Pack::ENLACER().Connection == KES::GV_packs::ConnectioState::Lost)
            DrawLostConnection();
        else
            DrawBackAndLinks(content);
    }
    Gui::endGroup();
}

void GUI_ERROR::DrawLostConnection() {
    auto& enlacer = KES::Pack::ENLACER();
    // No pending download counts as zero tries. With IntentosDescargaEnCasoError at 3 the retry
    // button shows for 0 to 3 tries and is gone at 4, and it is also hidden while Reconnecting is
    // set.
    const int tries = enlacer.Reconnecting_DP ? enlacer.Reconnecting_DP->intentos : 0;
    if (!enlacer.Reconnecting && tries < enlacer.IntentosDescargaEnCasoError + 1 &&
        Gui::button({10, 240, 420, 35}, KES::TRANS_lib::GuiText(552), Gui::style("bw_greenbutt")))
        enlacer.Reconnecting = true;
    const auto kind = platform::SystemInfo::platform();
    if (kind != platform::PlatformKind::Android && kind != platform::PlatformKind::Editor) return;
    if (!Gui::button({10, 280, 420, 40}, KES::TRANS_lib::GuiText(551), Gui::style("bw_greenbutt"))) return;
    std::string link = KES::Pack::PRO().androidmarketlinkoff;
    // The configured link is only the fallback for an empty pack link; when both are empty the
    // press opens nothing.
    if (link.empty()) link = platform::RunConfig::get("offline_store_link").value_or("");
    if (!link.empty()) platform::openUrl(link);
}

void GUI_ERROR::DrawBackAndLinks(const KES::GUI_lib::ERROR_data& content) {
    if (content.ShowBackButton && !content.STOPGAME) {
        auto* keys = keyboard();
        const bool back = Gui::button({0, 0, 32, 32}, Gui::icon("gui_prev"), Gui::style("b_transparent"));
        // The key is checked only if the button was not pressed; both lead to the same close.
        if (back || (keys && keys->CheckESC())) {
            if (keys) keys->ListenESC_counter = 0;
            KES::Pack::ENLACER().Close_ErrorFX();
            // Leaving here keeps the link buttons from being drawn or pressed in the pass that
            // closes the window.
            return;
        }
    }
    // The second link alone decides the layout: with it each button is 210 wide with a gap of 10,
    // without it the first spans the same 430.
    const bool two = !content.link2_url.empty();
    if (two && Gui::button({5, 200, 210, 120}, content.link2_msg->TransMsg, Gui::style("bw_greenbutt")))
        platform::openUrl(content.link2_url);
    if (!content.link1_url.empty()) {
        const GuiRect place = two ? GuiRect{225, 200, 210, 120} : GuiRect{5, 200, 430, 120};
        if (Gui::button(place, content.link1_msg->TransMsg, Gui::style("bw_greenbutt")))
            platform::openUrl(content.link1_url);
    }
}
