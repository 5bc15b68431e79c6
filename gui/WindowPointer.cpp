// Which window of the window manager the pointer is over, once per frame.
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"

using KES::AA_lib::mouseStep;

// Scales pixels to GUI units and flips y, because window rectangles count down from the top. With
// both factors 0.5 and a corrected height of 540, the point (100, 50) becomes (50, 515). Without a
// controller the point comes back unconverted.
glm::vec2 GUI_BAR::ToGui(glm::vec2 screen) {
    auto* gui = controller();
    if (!gui) return screen;
    return {screen.x * gui->ScreenWidthRel,
            static_cast<float>(gui->ScreenHeightCorrected) - screen.y * gui->ScreenHeightRel};
}

void GUI_BAR::EvaluateMouseOver() {
    auto& act = KES::Pack::STAGEs().main.ACT;
    KES::AA_lib::Actions& aa = act.AA;
    const KES::AA_lib::Actions& last = act.LAST;
    const glm::vec2 P = ToGui(KES::Pack::MOUSE().current_Screen);
    // A bar expanded by the user folds as soon as the pointer moves or acts elsewhere.
    auto overBar = [&](UIBar& bar, const platform::GuiRect& rect) {
        const bool over = rect.contains(P);
        if (!over && bar.expanded && aa.LeftMouseStep != mouseStep::nothing) {
            bar.expanded = false;
            CheckVisibilities();
        }
        return over;
    };
    aa.MouseOverGUI_LEFT = overBar(LeftBar, LEFT_windowRectangle);
    aa.MouseOverGUI_RIGHT = overBar(RightBar, RIGHT_windowRectangle);
    auto* f = flash();
    aa.MouseOverGUI_FLASH = FLASH_windowRectangle.contains(P) && f && f->IsAFHReady();
    aa.MouseOverGUI_EXT = ExtensionIF && ExtensionIF->TotalArea.contains(P);
    aa.MouseOverGUI_EASY = EasyIF && EasyIF->TotalArea.contains(P);
    // A closed slot never takes the pointer, wherever its empty window was parked.
    aa.MouseOverGUI_ONLOADMSG = OnloadmsgFX.Live() && ONLOADMSG_windowRectangle.contains(P);
    aa.MouseOverGUI_CENT = CentralFX.Live() && CENT_windowRectangle.contains(P);
    // NoticeOpen is the same test that decides whether OpenWindows draws this window, so a
    // rectangle left over from an earlier notice takes no pointer.
    aa.MouseOverGUI_ADDS = AddsFX.Live() && NoticeOpen() && ADDS_windowRectangle.contains(P);
    auto* gui = controller();
    aa.MouseOverGUI_ERROR = ErrorFX.Live() && gui && gui->GUI_ERROR && ERROR_windowRectangle.contains(P);
    // True only in the frame where a flag goes from false to true against LAST, so a tooltip set
    // while the pointer rests on a window is not wiped each frame. The right bar, the flash and
    // the error window are not in this list, so entering them leaves the tooltip alone.
    const bool entered = (aa.MouseOverGUI_LEFT && !last.MouseOverGUI_LEFT) ||
                         (aa.MouseOverGUI_EXT && !last.MouseOverGUI_EXT) ||
                         (aa.MouseOverGUI_CENT && !last.MouseOverGUI_CENT) ||
                         (aa.MouseOverGUI_ONLOADMSG && !last.MouseOverGUI_ONLOADMSG) ||
                         (aa.MouseOverGUI_EASY && !last.MouseOverGUI_EASY) ||
                         (aa.MouseOverGUI_ADDS && !last.MouseOverGUI_ADDS);
    if (entered && gui) gui->ToolTipMsg.clear();
}
