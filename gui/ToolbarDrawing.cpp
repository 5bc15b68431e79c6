// The toolbar drawing: each bar a kinetic scroll view whose content lays the visible buttons out
// in a column, group by group, and turns clicks and sideways drags into the buttons' callbacks.
#include "core/AtlasStage.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"
#include "interaction/MouseOrbit.h"
#include "platform/gui/Gui.h"

#include <algorithm>
#include <cmath>
#include <memory>

using platform::Gui;
using platform::GuiRect;

void GUI_BAR::MakeLeftBar(int) {
    SyncEnabled();
    DrawLeftBar();
}

void GUI_BAR::MakeRightBar(int) {
    SyncEnabled();
    DrawRightBar();
}

void GUI_BAR::DrawLeftBar() {
    auto* gui = controller();
    if (!gui) return;
    const float w = LEFT_windowRectangle.width;
    const float H = static_cast<float>(gui->ScreenHeightCorrected);
    DragHelper& DH = DH_LeftBar;
    // The rectangles are set again on each draw, so a change of screen size is picked up. The
    // outer one is 25 wider than the bar, while the active one is cut back to the bar's own width.
    DH.RECT_EXT = {0, 2, w + 25, H};
    DH.RECT_ACTIVE = DH.RECT_EXT;
    DH.RECT_ACTIVE.width = w;
    // final_h is written by DrawBAR_DRAGABLEAREA, which runs later, so this is the height from an
    // earlier pass. Taking at least H keeps the content as tall as the view: final_h 300 with H
    // 700 gives 700.
    DH.RECT_int = {0, 0, w, std::max(LeftBar.final_h, H)};
    // Made on the first draw and kept. The handler captures this, so it must not be called after
    // the bar is gone.
    if (!DH.FxH)
        DH.FxH =
            std::make_shared<KES::FxHandler>([this](const KES::FxArgs& e) { DrawLeftBar_DRAGABLEAREA(e); });
    gui->DraggableScrollView(DH);
}

void GUI_BAR::DrawRightBar() {
    auto* gui = controller();
    if (!gui) return;
    const float w = RIGHT_windowRectangle.width;
    const float W = static_cast<float>(gui->ScreenWidthCorrected);
    const float H = static_cast<float>(gui->ScreenHeightCorrected);
    DragHelper& DH = DH_RightBar;
    DH.RECT_EXT = {0, 2, w + 25, H};
    DH.RECT_ACTIVE = {W - DH.RECT_EXT.width, H - DH.RECT_EXT.height, DH.RECT_EXT.width, DH.RECT_EXT.height};
    DH.RECT_ACTIVE.width = w;
    // ActiveCount is read before the content is drawn and recounted, so the height comes from the
    // earlier count. With 5 buttons of 40 and a padding of 8 it is 240, one padding per button.
    DH.RECT_int = {0, 0, w,
                   static_cast<float>(RightBar.ActiveCount * (buttWidthHeight_right + iconpading_right))};
    if (!DH.FxH)
        DH.FxH =
            std::make_shared<KES::FxHandler>([this](const KES::FxArgs& e) { DrawRightBar_DRAGABLEAREA(e); });
    gui->DraggableScrollView(DH);
}

void GUI_BAR::DrawLeftBar_DRAGABLEAREA(const KES::FxArgs&) {
    DrawBAR_DRAGABLEAREA(LeftBar, DH_LeftBar, LEFT_windowRectangle, buttWidthHeight_left, iconpading_left);
}

void GUI_BAR::DrawRightBar_DRAGABLEAREA(const KES::FxArgs&) {
    DrawBAR_DRAGABLEAREA(RightBar, DH_RightBar, RIGHT_windowRectangle, buttWidthHeight_right,
                         iconpading_right);
}

void GUI_BAR::DrawBAR_DRAGABLEAREA(UIBar& Bar, DragHelper& DH_Bar, const GuiRect& MAIN_windowRectangle,
                                   int butwidth, int iconpadding) {
    // DrawButton counts up from here, once per button drawn. Hidden buttons that keep their row
    // are not counted.
    Bar.ActiveCount = 0;
    float y = 0;
    bool previousEmpty = true;
    const float row = static_cast<float>(butwidth);
    // Bounded by the arrays too: a count beyond its slots never reads past them.
    for (std::size_t i = 0; i < Bar.Walkable(); ++i) {
        if (!Bar.UIGroups[i]) continue;
        UIGroup& group = *Bar.UIGroups[i];
        // The gap goes before a group, and only when the group before it drew something. With rows
        // of 40 and a padding of 10, a group of two buttons ends at 80 and the next starts at 90.
        // If that one draws nothing, y stays at 90 and the third group starts there too, so empty
        // groups do not pile up gaps.
        float g = previousEmpty ? y : y + static_cast<float>(iconpadding);
        float leadingBlank = 0;
        bool nothingDrawn = true;
        for (std::size_t j = 0; j < group.Walkable(); ++j) {
            UIButt* B = group.UIbutts[j].get();
            if (!B) continue;
            if (!B->active) {
                // A hidden accordion button gives up its row and those below move up. Any other
                // hidden button leaves its row blank, so its neighbours keep their places.
                if (B->accordion) continue;
                g += row;
                if (nothingDrawn) leadingBlank += std::floor(row);
                continue;
            }
            const GuiRect R{0, g, DH_Bar.RECT_int.width, row};
            // R is in content coordinates, as the drawing calls need. S is the same row on the
            // screen, with the scroll taken off, to compare with the mouse.
            const GuiRect S{MAIN_windowRectangle.x + R.x, MAIN_windowRectangle.y + R.y - DH_Bar.ScrollV2.y,
                            R.width, R.height};
            DrawButton(Bar, *B, R, S, DH_Bar, butwidth);
            g += row;
            nothingDrawn = false;
        }
        if (nothingDrawn) {
            // Takes back the blank rows of a group that drew nothing. Blank rows are kept as soon
            // as one button of the group is drawn.
            y = g - leadingBlank;
            previousEmpty = true;
        } else {
            y = g;
            previousEmpty = false;
        }
    }
    Bar.final_h = y;
    if (DragIndicator_show && DH_Bar.RECT_int.height > DH_Bar.RECT_EXT.height)
        Gui::drawTexture({DH_Bar.RECT_int.width * 0.5f - 16, DH_Bar.RECT_EXT.height - 32, 32, 32},
                         DragIndicator.get());
    // The first scroll of either bar hides the hint for good.
    if (DH_Bar.Aceleration.y != 0) DragIndicator_show = false;
}

void GUI_BAR::DrawButton(UIBar& Bar, UIButt& B, const GuiRect& R, const GuiRect& S, const DragHelper& DH_Bar,
                         int butwidth) {
    ++Bar.ActiveCount;
    const auto& mouse = KES::Pack::MOUSE();
    const auto& aa = KES::Pack::STAGEs().main.ACT.AA;
    const float dx = mouse.differenceX, dy = mouse.differenceY;
    // Mostly sideways: a movement with no vertical part passes.
    const bool sideways = std::fabs(dx) > 3 && (dy == 0 || std::fabs(dx / dy) > 1.2f);
    // The start of the press decides which button is dragged, so the pointer may leave the row. A
    // movement of 7 by 5 has a ratio of 1.4 and passes; 6 by 5 gives 1.2 and does not, nor does a
    // dx of 3.
    if (S.contains(ToGui(mouse.Pressed_StartPoint)) && aa.LeftMouseStep == KES::AA_lib::mouseStep::dragging &&
        sideways)
        B.TryDrag(KES::FxArgs{});
    if (B.enfatized) Gui::drawTexture(R, EnfaticeBG.get());
    const float pad = static_cast<float>(padding);
    // While the bar scrolls no button is drawn, so nothing can be clicked.
    if (!DH_Bar.LAST_dragging && Gui::button(R, {}, Gui::style("w_bar_butt"))) {
        // A click folds the expanded bar, except for redo and undo, which can then be pressed
        // repeatedly. It is folded before the callback, so a callback that sets `expanded` has the
        // last word.
        if (Bar.expanded && B.ID() != "REDO" && B.ID() != "UNDO") Bar.expanded = false;
        B.TryClick(UIBFx(&B));
        if (MouseOrbit_Script) MouseOrbit_Script->RefreshCamLocation();
        // Comes after the callback because the click may have changed what the predicates read.
        CheckVisibilities();
    }
    // With a button of 48 and a padding of 6 the icon is 36 wide, and the caption starts at 54.
    const float icon = static_cast<float>(butwidth) - 2 * pad;
    Gui::box({pad, R.y + pad, icon, icon}, platform::GuiContent(B.normal), Gui::style("b_transparent"));
    // A label, not a button: a press on the caption is a press on its row.
    if (Bar.expanded)
        Gui::label({pad + static_cast<float>(butwidth), R.y + pad,
                    R.width - static_cast<float>(butwidth) - 2 * pad, icon},
                   KES::TRANS_lib::GuiText(B.ATArr_int), Gui::style("w_bar_butt"));
}
