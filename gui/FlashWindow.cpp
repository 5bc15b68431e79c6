// The flash window's drawing: tint, layout in GUI units, and its contents.
#include "core/AtlasStage.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "core/TextFields.h"
#include "gui/GUI_FLASH.h"
#include "platform/gfx/Screen.h"
#include "platform/gui/Gui.h"

#include <algorithm>
#include <cmath>

using platform::Gui;
using platform::GuiRect;

namespace {

constexpr const char* kMsgStyle = "w_flashmsg_msg";
constexpr const char* kSubStyle = "w_flashmsg_subsmg";

// Snapped to a multiple of 16, halves to the even multiple, so that the window does not change
// size by fractions while a text is translated.
float Snap16(float h) {
    // For example 40 gives 32 and 56 gives 64, while heights up to 8 give 0.
    return std::nearbyint(h / 16.0f) * 16.0f;
}

// An address made only of blanks counts as no link.
bool HasLink(const FlashMsg& m) {
    return !KES::TextFields::Trimmed(m.RelatedUrl).empty();
}

} // namespace

// Draws only when the window manager has not taken the window over. The member rectangle is passed
// by reference because Cargar_FLASH_Window reads its size from there.
void GUI_FLASH::onGui() {
    if (DrawnByWindowManager || Around.ErrorWindowOpen || !IsAFHReady()) return;
    MakeFLASH_window(FLASH_windowRectangle, window_number_flash);
}

void GUI_FLASH::CalculateAlpha(const FlashMsg& FM) {
    float alpha = 1;
    // Fading in takes precedence over fading out; with neither the window is opaque. The tint
    // stays set for what is drawn next, until it is put back to white.
    if (FM.fadingIN)
        alpha = FM.fadingIN_percent;
    else if (FM.fadingOUT)
        alpha = FM.fadingOUT_percent;
    ColorGUI.a = alpha;
    Gui::setColor(ColorGUI);
}

void GUI_FLASH::MakeFLASH_window(GuiRect& WindowRectangle, int WindowId) {
    if (!IsAFHReady()) return;
    const FlashMsg& m = *CurrentMsg;
    CalculateAlpha(m);
    const float W = Around.W > 0 ? Around.W : static_cast<float>(platform::Screen::width());
    const float H = Around.H > 0 ? Around.H : static_cast<float>(platform::Screen::height());
    const GuiRect main = Around.MainArea.value_or(GuiRect{0, 0, W, H});
    const float L = Around.LeftBarHidden ? 0 : Around.LEFT_windowRectangle.width;
    // The window may reach 440 past the left bar's width but stays 20 short of the screen: a bar
    // of 60 on a screen of 1000 gives 500.
    const float maxw = std::min(L + 440, W - 20);
    const bool link = HasLink(m);

    GC.text = m.msg_translated->TransMsg;
    GC_sub.text = std::string(KES::TextFields::Trimmed(m.submsg_translated->TransMsg));
    GC_height = 0;
    const auto& msgStyle = Gui::style(kMsgStyle);
    // Text width plus 40, and 30 more for the link button: 200 with a link gives 270, if the limit
    // allows.
    float width = std::min(maxw - 10, (link ? 30.0f : 0.0f) + msgStyle.calcSize(GC).x + 40);
    // Measured at width - 10, the width the text buttons are drawn with, so the wrapping matches.
    // The message's part is kept in GC_height, which places the sub-message later.
    float height = Snap16(msgStyle.calcHeight(GC, width - 10));
    GC_height = height;
    if (!GC_sub.text.empty()) height += Snap16(msgStyle.calcHeight(GC_sub, width - 10) + 4);
    height += link ? 32 : 16;

    // Centred on the screen and shifted by half the left bar: L 60, W 1000 and width 300 give 380.
    float x = L * 0.5f + (static_cast<float>(static_cast<int>(W) / 2) - width * 0.5f);
    const auto& stage = KES::Pack::STAGEs().main;
    const auto& viewport = stage.CAMARA.ScreenViewport_absolute;
    // When the widest window fits in the scene's viewport it is centred there instead.
    // ScreenWidthRel scales viewport units to GUI units: x 400, width 800 and a factor of 0.5 put
    // the centre at 400.
    if (!Around.MoreThanHalfScreen && maxw < viewport.width * Around.ScreenWidthRel)
        x = (viewport.x + viewport.width * 0.5f) * Around.ScreenWidthRel - width * 0.5f;
    const bool mayFollow = m.flashover == flashover::followmouse || m.flashover == flashover::undefined;
    // A side panel at least 380 wide takes the window over its own centre while the pointer is
    // over the GUI, unless the timeline plays or the message asks for another placement.
    if (stage.ACT.AA.MouseOverGUI_EXT && Around.SidePanel && !stage.TIMELINE.Playing && mayFollow &&
        Around.SidePanel->width >= 380)
        x = Around.SidePanel->x + Around.SidePanel->width * 0.5f - width * 0.5f;

    const float fades = m.fadingIN_percent * m.fadingOUT_percent;
    float y = H * 0.5f - height * 0.5f;
    switch (m.flashpos) {
    case flashpos::top:
        y = H > 512 ? H * 0.125f : fades - 2;
        break;
    case flashpos::bottomright:
        // Replaces every x chosen above, then falls through to share the bottom's y.
        x = main.x + main.width - width - Around.RIGHT_windowRectangle.width;
        [[fallthrough]];
    case flashpos::bottom:
        y = H > 756 ? H * 0.875f - height : main.height - height + fades;
        break;
    case flashpos::center:
    case flashpos::undefined:
        break;
    }
    WindowRectangle = Gui::window(
        WindowId, GuiRect{x, y, width, height}, [this](int id) { Cargar_FLASH_Window(id); }, {},
        Gui::style("w_flashmsg"));
    Gui::bringWindowToFront(WindowId);
    // Puts the tint back to opaque white, so what is drawn after this window does not fade with
    // it.
    Gui::setColor(platform::Color(1.0f));
}

void GUI_FLASH::Cargar_FLASH_Window(int) {
    if (!CurrentMsg) return;
    FlashMsg& m = *CurrentMsg;
    const float w = FLASH_windowRectangle.width;
    const float h = FLASH_windowRectangle.height;
    GC.image = m.TX;
    // A typed message shows its type's icon in place of its own picture.
    if (m.flashtype == flashtype::inf) GC.image = Gui::icon(TX_inf);
    if (m.flashtype == flashtype::warning) GC.image = Gui::icon(TX_warning);
    if (m.flashtype == flashtype::error) GC.image = Gui::icon(TX_error);
    const bool link = HasLink(m);
    const float a = link ? 12 : 0;
    Gui::box(GuiRect{0, 0, w, h - a});
    if (link && Gui::button(GuiRect{w - 24, h - 24, 24, 24}, Gui::icon("gui_info"),
                            Gui::style("w_flashmsg_minibut"))) {
        // The notice is built from m before RefreshFlashMsg receives it, and the return keeps the
        // rest of the function from using m after that call.
        auto notice = std::make_shared<FlashMsg>(
            "\n" + KES::TRANS_lib::GuiText(940) + "\n\n" + m.msg_translated->TransMsg, 3.0f,
            flashtype::undefined, flashpos::top, flashover::followmouse, 1.0f, 1.0f, Gui::icon("gui_info"));
        if (OpenRelatedUrl) OpenRelatedUrl(m.RelatedUrl);
        RefreshFlashMsg(notice);
        Gui::setColor(platform::Color(1.0f));
        return;
    }
    CheckStyleALigment(GC.text);
    if (Gui::button(GuiRect{5, 10, w - 10, GC_height}, GC, Gui::style(kMsgStyle))) m.remaining = -1;
    // The sub-message gets what is left below the message: its snapped height plus 6 without a
    // link, or plus 10 with one, where 12 units stay free at the bottom.
    if (!GC_sub.text.empty() && Gui::button(GuiRect{5, GC_height + 10, w - 10, h - 10 - GC_height - a},
                                            GC_sub, Gui::style(kSubStyle)))
        m.remaining = -1;
    Gui::setColor(platform::Color(1.0f));
}

// Looks for a list marker right after a line break or tab and aligns the text left if it finds
// one. "A\n- B" goes left, while a lone "- A" stays centred because nothing precedes it. Both
// shared styles are written either way, so a list does not leave its alignment to the next
// message.
void GUI_FLASH::CheckStyleALigment(const std::string& text) {
    bool listItem = false;
    for (std::size_t i = 0; i + 1 < text.size() && !listItem; ++i) {
        if (text[i] != '\n' && text[i] != '\r' && text[i] != '\t') continue;
        const std::string rest = text.substr(i + 1, 4);
        listItem = rest.rfind("- ", 0) == 0 || rest.rfind("\xEF\xBF\xBD ", 0) == 0;
    }
    const auto alignment = listItem ? platform::TextAnchor::MiddleLeft : platform::TextAnchor::MiddleCenter;
    for (const char* name : {kMsgStyle, kSubStyle})
        if (auto* style = Gui::mutableStyle(name)) style->alignment = alignment;
}
