// The window manager's own renderers: the central menu, the notice overlay and the error window.
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_ADDS.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_ERROR.h"
#include "interaction/AA_lib.h"
#include "interaction/GUI_KEYBOARD.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/Log.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"

#include <algorithm>

using KES::AA_lib::mouseStep;
using platform::Gui;
using platform::GuiRect;

namespace {

// A menu over a toolbar moves beside it, towards the screen's middle, when the screen leaves room.
void MoveClearOf(GuiRect& r, const GuiRect& bar, float SW) {
    // Without an overlap, or without room beside the bar, the menu keeps its place.
    if (!r.overlaps(bar)) return;
    // A bar centred in the right half sends the menu to its left: with the bar at x = 900 and a
    // menu 280 wide, the menu goes to x = 620.
    if (bar.x + bar.width / 2 > SW / 2) {
        if (bar.x - r.width >= 0) r.x = bar.x - r.width;
    } else if (bar.xMax() + r.width <= SW) {
        r.x = bar.xMax();
    }
}

} // namespace

// Sizes the central window by the kind of menu, centres it on the given point, keeps it on the
// screen and moves it off the side toolbars. The point is stored first, even without a controller,
// because CENT_SuperTools places the window from it on each pass.
void GUI_BAR::SetCENTOnCenterFX(glm::vec2 NewCenter) {
    CentralFX_center = NewCenter;
    auto* gui = controller();
    if (!gui) return;
    GuiRect r{0, 0, 120, 120};
    const int kind = tools() ? tools()->CentralMenu : 0;
    // Kind 0, also used when there are no tools, is 280 x 120; kind 10 is 120 x 200.
    if (kind == 0) r.width += 160;
    if (kind == 10) r.height += 80;
    if (kind == 60) r.width = r.height = 128; // the views panel's picture and buttons
    // A context menu's height is known once it has been drawn; until then the default keeps the
    // window under the press that opened it, which would otherwise close it at once.
    if ((kind == 300 || kind == 400) && tools() && tools()->context_menu_h > 0)
        r.height = tools()->context_menu_h;
    const float SW = static_cast<float>(gui->ScreenWidthCorrected);
    const float SH = static_cast<float>(gui->ScreenHeightCorrected);
    r.x = NewCenter.x * gui->ScreenWidthRel - r.width / 2;
    // The point's y runs upwards and the GUI's downwards, hence the subtraction from the screen
    // height.
    r.y = SH - NewCenter.y * gui->ScreenHeightRel - r.height / 2;
    // The inner max keeps the upper limit from falling below 0 when the window is wider than the
    // screen, since std::clamp needs ordered limits. On a 1000-wide screen, a 280-wide window
    // centred at 50 would start at -90 and is moved to 0.
    r.x = std::clamp(r.x, 0.0f, std::max(0.0f, SW - r.width));
    r.y = std::clamp(r.y, 0.0f, std::max(0.0f, SH - r.height));
    // The right bar is checked against the place the left bar's check may have given.
    MoveClearOf(r, LEFT_windowRectangle, SW);
    MoveClearOf(r, RIGHT_windowRectangle, SW);
    CENT_windowRectangle = r;
}

// Places and draws the central menu, then decides from the pointer's last state whether it closes.
void GUI_BAR::CENT_SuperTools(const KES::FxArgs&) {
    // Repeated on each pass because the size depends on the current menu kind and on a context
    // menu's height, known only after drawing.
    SetCENTOnCenterFX(CentralFX_center);
    if (auto* t = tools()) t->MakeCENTRALCONTENTS(CENT_windowRectangle);
    const glm::vec2 S = ToGui(KES::Pack::MOUSE().Pressed_StartPoint);
    const auto& last = KES::Pack::STAGEs().main.ACT.LAST;
    // The press that opened the menu may lie outside the window, after clamping for instance, and
    // must not close it.
    const bool outside =
        !CENT_windowRectangle.contains(S) && KES::Pack::MOUSE().Pressed_StartPoint != CentralFX_openingPress;
    const mouseStep left = last.LeftMouseStep;
    const bool leftActs =
        left == mouseStep::startpressing || left == mouseStep::pressing || left == mouseStep::dragging;
    bool close = CentralFX.Live() && outside && leftActs;
    // A second finger closes the menu wherever it is; the right button does so only when the press
    // began outside. Neither depends on CentralFX being live.
    if (!close)
        close = platform::Input::touchCount() > 1 || (outside && last.RightMouseStep != mouseStep::nothing);
    if (!close) return;
    platform::Log::message("Closing CENTRAL");
    SetCentralFX(NOTHING_CENT);
    CheckVisibilities();
    if (auto* gui = controller()) gui->unfocus = true;
}

// Centres the notice, catches clicks around it and draws its contents. The area is written into
// the notice itself.
void GUI_BAR::ADDS_main(const KES::FxArgs&) {
    auto* gui = controller();
    auto* notice = adds();
    if (!gui || !notice) return;
    const float SW = static_cast<float>(gui->ScreenWidthCorrected);
    const float SH = static_cast<float>(gui->ScreenHeightCorrected);
    GuiRect& area = notice->AddCentralArea;
    area.width = 400;
    area.height = 260;
    // The translation notice takes 90% of the width and the full height, so the bands above and
    // below it have no height.
    if (notice->CurrentAddType == GUI_ADDS::AddType::Translate) {
        area.width = SW * 0.9f;
        area.height = SH;
    }
    area.x = static_cast<float>(gui->ScreenWidthCorrected / 2) - area.width / 2;
    area.y = static_cast<float>(gui->ScreenHeightCorrected / 2) - area.height / 2;
    ADDS_windowRectangle = {0, 0, SW, SH};
    // The notice window covers the screen: a click around the content never reaches what lies
    // underneath.
    const GuiRect around[] = {{0, 0, SW, area.y},
                              {0, area.yMax(), SW, SH - area.y - area.height},
                              {0, area.y, area.x, area.height},
                              {area.xMax(), area.y, area.x, area.height}};
    bool clicked = false;
    for (const auto& r : around)
        if (Gui::button(r, {}, Gui::style("b_transparent"))) {
            clicked = true;
            break;
        }
    auto* keys = keyboard();
    if (clicked || (keys && keys->CheckESC())) {
        // The counter is reset even when the notice may not be closed, so the click or key is used
        // up either way.
        if (keys) keys->ListenESC_counter = 0;
        if (!notice->Disable_AddClose) {
            platform::Log::message("Closing add clicking outside");
            notice->CloseADD();
        }
    }
    // Runs also in the pass that has just called CloseADD.
    notice->MakeCONTENTS();
}

void GUI_BAR::ERROR_Main(const KES::FxArgs&) {
    auto* gui = controller();
    if (!gui) return;
    // Reaches 2 beyond each edge of the screen: it starts at -2, and the extra 4 of width takes it
    // to the screen width + 2.
    ERROR_windowRectangle = {-2, -2, static_cast<float>(gui->ScreenWidthCorrected) + 4,
                             static_cast<float>(gui->ScreenHeightCorrected) + 4};
    if (auto* e = error()) e->MakeCONTENTS(ERROR_windowRectangle);
}

// The position is relative to the window: 25 from the right edge with a width of 20 leaves a
// margin of 5.
void GUI_BAR::SHOW_CLOSEBUTT_CENT() {
    if (!Gui::button({CENT_windowRectangle.width - 25, 2, 20, 20}, Gui::icon("gui_closebutt"),
                     Gui::style("b_transparent")))
        return;
    SetCentralFX(NOTHING_CENT);
    CheckVisibilities();
}

void GUI_BAR::SHOW_CLOSEBUTT_ADDS() {
    if (!Gui::button({ADDS_windowRectangle.width - 25, 2, 20, 20}, Gui::icon("gui_closebutt"),
                     Gui::style("b_transparent")))
        return;
    // Closes by selecting the undefined notice type, not through CloseADD as a click outside does.
    if (auto* notice = adds()) notice->SelectAdd(GUI_ADDS::AddType::undefined);
}
