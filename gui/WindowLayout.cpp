// The window manager's GUI pass: the bar sizes, one window per visible slot, and the stacking.
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_ADDS.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "platform/base/Log.h"
#include "platform/gfx/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

using KES::GUI_lib::GUIStep;
using platform::Gui;
using platform::GuiRect;

namespace {

constexpr float kExpandedWidth = 200;

// One animation step of a bar's width. An expanded bar grows to its full width and stays there;
// only a bar that is not expanded shrinks back to its button size.
float GrowWidth(float width) {
    // This test also keeps the square root below from getting a negative number.
    if (width >= kExpandedWidth) return width;
    // The step shrinks with the distance left: from 32 it is 2 * sqrt(168), about 25.9, giving
    // 57.9. With 4 or less to go the step covers the whole distance, and std::min ends the growth
    // at exactly 200.
    return std::min(kExpandedWidth, width + 2 * std::sqrt(kExpandedWidth - width));
}

// Mirror of GrowWidth: from 200 with a button of 32 the first step gives about 174.1. A width
// below the button size, such as the 24 of a hidden bar, jumps straight to it.
float ShrinkWidth(float width, float button) {
    if (width <= button) return button;
    return std::max(button, width - 2 * std::sqrt(width - button));
}

// Keeps what the renderer wrote for the next pass; only a drag of this pass moves the window.
void StoreBack(GuiRect& place, const GuiRect& given, const GuiRect& returned) {
    // Compared with the rectangle handed in, not with `place`, because a window's content may
    // rewrite `place` meanwhile, as ParkClosed does. If the position comes back unchanged, that
    // rewrite survives. The size is not copied back.
    if (returned.x == given.x && returned.y == given.y) return;
    place.x = returned.x;
    place.y = returned.y;
}

// The set lives as long as the program, so a text is logged once and not on every pass. RunSlot
// passes one shared text, so a single warning stands for all its slots.
void LogOnce(const std::string& what) {
    static std::set<std::string> logged;
    if (logged.insert(what).second)
        platform::Log::warning("GUI_BAR: " + what + " has no renderer; drawn empty");
}

} // namespace

void GUI_BAR::SizeLeftBar(float SH) {
    auto* gui = controller();
    const float SW = gui ? static_cast<float>(gui->ScreenWidthCorrected) : 0;
    GuiRect& r = LEFT_windowRectangle;
    r.x = 0;
    r.y = 0;
    // With height_expanded the height can stay or grow but not shrink. Otherwise it is one button
    // per active entry: 6 active with a button of 40 give 240.
    r.height = LeftBar.height_expanded ? std::max(r.height, SH + 5)
                                       : static_cast<float>(LeftBar.ActiveCount * buttWidthHeight_left);
    LeftBarHidden =
        SW < 70 || (gui && gui->INTERFAZLITE) || !gui || gui->GetCurrentStep() != GUIStep::dissection;
    // Expansion is tested first, so an expanded bar keeps its full width even while LeftBarHidden
    // is true; the flag only selects the small collapsed size.
    if (LeftBar.expanded) {
        r.width = GrowWidth(r.width);
    } else if (LeftBarHidden) {
        r.width = 24;
        r.height = 32;
    } else {
        r.width = ShrinkWidth(r.width, static_cast<float>(buttWidthHeight_left));
    }
}

void GUI_BAR::SizeRightBar(float SW, float SH) {
    // Reset on each pass because the loop below lowers the button size; without this the buttons
    // would stay small after the bar once ran out of room.
    iconpading_right = 2;
    buttWidthHeight_right = 32;
    GuiRect& r = RIGHT_windowRectangle;
    const int extraRow = RightBar.expanded ? 1 : 0;
    auto rowsHeight = [&] {
        return static_cast<float>((RightBar.ActiveCount + extraRow) *
                                  (buttWidthHeight_right + iconpading_right));
    };
    r.height = rowsHeight();
    if (RightBar.expanded) {
        r.width = GrowWidth(r.width);
    } else if (RightBarHidden) {
        r.width = 24;
        r.height = 24;
    } else {
        r.width = ShrinkWidth(r.width, static_cast<float>(buttWidthHeight_right));
    }
    // Smaller buttons until the bar fits the screen height; a button never goes below 1.
    while (rowsHeight() > SH && buttWidthHeight_right > 1) {
        // rowsHeight captures by reference, so each test sees the lowered size. For a collapsed
        // bar with 20 active buttons and SH 600, 20 * 34 is 680; the loop stops at 28, where 20 *
        // 30 just fits.
        --buttWidthHeight_right;
        r.height = SH;
        if (!RightBar.expanded) r.width = static_cast<float>(buttWidthHeight_right);
    }
    // The bar hangs on the bottom right corner, so its position can be worked out only after width
    // and height are final.
    r.x = SW - r.width;
    r.y = SH - r.height;
}

void GUI_BAR::MakeGUI() {
    auto* gui = controller();
    if (!gui) return;
    const float W = static_cast<float>(platform::Screen::width());
    const float H = static_cast<float>(platform::Screen::height());
    const float SW = static_cast<float>(gui->ScreenWidthCorrected);
    const float SH = static_cast<float>(gui->ScreenHeightCorrected);
    // Width and height must both pass three quarters of the screen in GUI units. With W 1920 and
    // ScreenWidthRel 0.5 the width limit is 720, so a 200 bar with a 540 panel passes it. The bar
    // width is the previous pass's, since SizeLeftBar runs afterwards.
    MoreThanHalfScreen =
        ExtensionIF &&
        LEFT_windowRectangle.width + ExtensionIF->TotalArea.width > W * 0.75f * gui->ScreenWidthRel &&
        ExtensionIF->TotalArea.height > H * 0.75f * gui->ScreenHeightRel;
    SizeLeftBar(SH);
    SizeRightBar(SW, SH);
    // While an error is up, the return skips all other windows and the stacking, though the bars
    // have already been sized.
    if (gui->GUI_ERROR) {
        const GuiRect given = ERROR_windowRectangle;
        StoreBack(
            ERROR_windowRectangle, given,
            Gui::window(
                window_number_error, given, [this](int id) { MakeERROR(id); }, {}, Gui::style("w_error")));
        return;
    }
    OpenWindows(W, H);
    StackWindows();
}

void GUI_BAR::OpenWindows(float, float H) {
    auto* gui = controller();
    if (auto* f = flash()) {
        f->DrawnByWindowManager = true;
        FlashSurroundings& around = f->Around;
        around.W = static_cast<float>(gui->ScreenWidthCorrected);
        around.H = static_cast<float>(gui->ScreenHeightCorrected);
        around.LeftBarHidden = LeftBarHidden;
        around.LEFT_windowRectangle = LEFT_windowRectangle;
        around.RIGHT_windowRectangle = RIGHT_windowRectangle;
        around.MainArea = gui->MainArea;
        around.MoreThanHalfScreen = MoreThanHalfScreen;
        around.ScreenWidthRel = gui->ScreenWidthRel;
        around.SidePanel = ExtensionIF ? std::optional<GuiRect>(ExtensionIF->TotalArea) : std::nullopt;
        around.ErrorWindowOpen = gui->GUI_ERROR;
        int id = window_number_flash;
        // The flash window lays its content out in its own rectangle; this one follows it.
        if (f->IsAFHReady()) f->MakeFLASH_window(f->FLASH_windowRectangle, id);
        // Copied even when the flash is not ready and was not drawn, so EvaluateMouseOver has to
        // ask IsAFHReady as well as test this rectangle.
        FLASH_windowRectangle = f->FLASH_windowRectangle;
    }
    using Function = void (GUI_BAR::*)(int);
    auto openWindow = [this](GuiRect& place, int id, Function fn, const char* style) {
        const GuiRect given = place;
        StoreBack(place, given,
                  Gui::window(
                      id, given, [this, fn](int wid) { (this->*fn)(wid); }, {}, Gui::style(style)));
    };
    // Opened ahead of the INTERFAZLITE return, so this panel appears in that mode too, while the
    // bars and the windows after them do not.
    if (EasyIF) openWindow(EasyIF->TotalArea, window_number_easy, &GUI_BAR::MakeEASY_IF, "w_easy");
    if (gui->INTERFAZLITE) return;
    const GuiRect left = LEFT_windowRectangle, right = RIGHT_windowRectangle;
    StoreBack(LEFT_windowRectangle, left,
              Gui::window(
                  window_number_left, left, [this](int id) { MakeLeftBar(id); }, {}, Gui::style("w_bar")));
    StoreBack(
        RIGHT_windowRectangle, right,
        Gui::window(
            window_number_right, right, [this](int id) { MakeRightBar(id); }, {}, Gui::style("w_bar_right")));
    if (gui->GetCurrentStep() == GUIStep::dissection) {
        auto modal = sceneObject().getComponent<GUI_MODALWINDOW>();
        const bool showing = modal && modal->onloadmsg_status == GUI_MODALWINDOW::Onloadmsg_status::showing;
        openWindow(ONLOADMSG_windowRectangle, window_number_onloadmsg, &GUI_BAR::MakeONLOADMSG,
                   showing ? "w_onloadmsg" : "b_transparent");
    } else if (ONLOADMSG_windowRectangle.width != 0) {
        ONLOADMSG_windowRectangle = {0, H, 0, 0};
    }
    // Only `set` is tested here. RunSlot looks at `closed`, so a slot with both flags still opens
    // its window and is parked from inside it.
    if (CentralFX.set) openWindow(CENT_windowRectangle, window_number_cent, &GUI_BAR::MakeCENT, "w_cent");
    if (ExtensionIF) openWindow(ExtensionIF->TotalArea, window_number_ext, &GUI_BAR::MakeEXT_IF, "w_ext");
    if (NoticeOpen()) openWindow(ADDS_windowRectangle, window_number_adds, &GUI_BAR::MakeADDS, "w_adds");
}

bool GUI_BAR::NoticeOpen() {
    auto* a = adds();
    return a && a->CurrentAddType != GUI_ADDS::AddType::undefined;
}

// Each call puts its window above those before it, so the last id ends on top: flash, then error,
// then adds. For the id listed twice the later position decides, which places it above the left
// bar.
void GUI_BAR::StackWindows() {
    for (int id : {window_number_easy, window_number_right, window_number_onloadmsg, window_number_ext,
                   window_number_cent, window_number_left, window_number_cent, window_number_adds,
                   window_number_error, window_number_flash})
        Gui::bringWindowToFront(id);
}

void GUI_BAR::SyncEnabled() {
    auto* gui = controller();
    if (gui && Gui::enabled() != gui->GUILaoyoutEnabled) Gui::setEnabled(gui->GUILaoyoutEnabled);
}

void GUI_BAR::MakeERROR(int) {
    RunSlot(ErrorFX, NOTHING_ERROR.slot);
}

void GUI_BAR::MakeONLOADMSG(int) {
    RunSlot(OnloadmsgFX, NOTHING_ONLOADMSG.slot);
}

void GUI_BAR::MakeCENT(int) {
    RunSlot(CentralFX, NOTHING_CENT.slot);
}

void GUI_BAR::MakeADDS(int) {
    RunSlot(AddsFX, NOTHING_ADDS.slot);
}

void GUI_BAR::MakeEXT_IF(int) {
    RenderPanel(ExtensionIF);
}

void GUI_BAR::MakeEASY_IF(int) {
    RenderPanel(EasyIF);
}

// No window draws these three slots.
void GUI_BAR::MakeEXT(int) {
    ExtensionFX.invoke(KES::FxArgs{});
}

void GUI_BAR::MakeHOTCOMP(int) {
    HotCompFX.invoke(KES::FxArgs{});
}

void GUI_BAR::MakeEASY(int) {
    EasyFX.invoke(KES::FxArgs{});
}

// `closed` is tested before the renderer, so a closed slot is parked silently and only an open one
// without a renderer is logged.
void GUI_BAR::RunSlot(RendererSlot& slot, int closedKind) {
    SyncEnabled();
    if (slot.closed) {
        ParkClosed(closedKind);
        return;
    }
    if (!slot.set || slot.fx.empty()) {
        LogOnce("a window slot");
        return;
    }
    slot.fx.invoke(KES::FxArgs{});
}

// An emptied rectangle goes to x = W and keeps its y, except the onload message, which goes to the
// left edge at y = H. A number without a case changes nothing.
void GUI_BAR::ParkClosed(int slot) {
    const float W = static_cast<float>(platform::Screen::width());
    const float H = static_cast<float>(platform::Screen::height());
    auto park = [W](GuiRect& r) {
        r.width = 0;
        r.height = 0;
        r.x = W;
    };
    switch (slot) {
    case NOTHING_CENT.slot:
        park(CENT_windowRectangle);
        break;
    case NOTHING_EASY.slot:
        park(EASY_windowRectangle);
        break;
    case NOTHING_ADDS.slot:
        park(ADDS_windowRectangle);
        break;
    case NOTHING_ERROR.slot:
        park(ERROR_windowRectangle);
        break;
    case NOTHING_ONLOADMSG.slot:
        ONLOADMSG_windowRectangle = {0, H, 0, 0};
        break;
    default:
        break;
    }
}

void GUI_BAR::RenderPanel(Window* IF) {
    if (!IF || (IF != ExtensionIF && IF != EasyIF)) return; // closed while the pass ran
    if (!IF->HasRenderer()) {
        LogOnce(IF->name.empty() ? std::string("a panel") : IF->name);
        return;
    }
    // While the left bar is expanded the panel is drawn disabled. Enabling again afterwards keeps
    // the windows drawn later in the pass from inheriting that state.
    if (LeftBar.expanded) {
        Gui::setEnabled(false);
        IF->Render_InterfaceFx(KES::FxArgs{});
        Gui::setEnabled(true);
    } else {
        IF->Render_InterfaceFx(KES::FxArgs{});
    }
}
