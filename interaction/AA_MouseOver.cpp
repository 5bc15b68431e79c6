// The hover tests of labels, cloud points, colour balls and puzzle shortcuts.
#include "annotation/ColorShape.h"
#include "annotation/LabelRecords.h"
#include "browser/BwDiv.h"
#include "browser/BwItem.h"
#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"

namespace KES::AA_lib {
namespace {

// The colour-ball point under the pointer: the first hit, unless a later one is drawn nearer.
void FindColorShapePoint(Actions& aa, const ObjDat& edited, glm::vec2 pointerInvY) {
    std::shared_ptr<LABELS_lib::ColorShape> takenShape;
    std::shared_ptr<LABELS_lib::CloudPoint> taken;
    for (const auto& shape : edited.AdH.colorshapes) {
        if (!shape) continue;
        for (const auto& point : shape->points) {
            if (!point || !point->rect_big.contains(pointerInvY)) continue;
            // A lower order wins and a tie keeps the earlier point: hits with orders 5, 3 and 3
            // end with the second.
            if (taken && !(point->order < taken->order)) continue;
            taken = point;
            takenShape = shape;
        }
    }
    // Leaves the fields untouched on a miss; the caller has already cleared them.
    if (!taken) return;
    aa.MouseOverColorShape = true;
    aa.MouseOverColorShape_CS = takenShape;
    aa.MouseOverColorShape_CP = taken;
}

bool OverCloudPoint(Actions& aa, const LABELS_lib::ATLAS_Labels& label, glm::vec2 pointerInvY) {
    for (const auto& point : label.multiple_surface_POINTARRAY) {
        // A null entry ends the list here, whereas FindColorShapePoint skips nulls. The first hit
        // is taken, without comparing orders.
        if (!point) break;
        if (!point->rendered || !point->rect_big.contains(pointerInvY)) continue;
        aa.MouseOverCloudPoint_CP = point;
        aa.MouseOverCloudPoint = true;
        return true;
    }
    return false;
}

} // namespace

bool CheckMouseOverGUI_LABELS() {
    auto& stage = Pack::STAGEs().main;
    Actions& aa = stage.ACT.AA;
    const auto& mouse = Pack::MOUSE();
    // Cleared before any early return below, so a run that finds nothing leaves no label or cloud
    // point from an earlier frame.
    aa.MouseOverLabel = false;
    aa.MouseOverCloudPoint = false;
    aa.MouseOverLabel_AL.reset();
    aa.MouseOverCloudPoint_CP.reset();

    // While the pointer is held the colour ball found before the press stays.
    if (!mouse.LAST_Pressed) {
        aa.MouseOverColorShape = false;
        aa.MouseOverColorShape_CS.reset();
        aa.MouseOverColorShape_CP.reset();
        // LAST is asked because AA is still being built and may not yet say what this frame draws.
        if (stage.ACT.LAST.ColorBallsRendered && stage.EditingColorBalls_OD)
            FindColorShapePoint(aa, *stage.EditingColorBalls_OD, mouse.current_Screen_InvY);
    }

    // This return has to stay after the colour ball search, which does not depend on a selected
    // label list.
    if (!stage.ACT.LAST.LabelsRendered || !stage.LABELs.selectedLL) return false;
    for (const auto& label : stage.LABELs.selectedLL->Labels) {
        if (!label) break;
        // Cloud points are tested before the label's own rectangle, so a hit on one leaves
        // MouseOverLabel false even when the two overlap. Between labels the first in the list
        // wins.
        if ((label->rendered_cloud || label->LAST_rendered_cloud) &&
            OverCloudPoint(aa, *label, mouse.current_Screen_InvY))
            return true;
        // The label rectangle is in screen space, like the pointer itself.
        if ((label->rendered || label->LAST_rendered) &&
            label->LabelRectanglemaxi.contains(mouse.current_Screen)) {
            aa.MouseOverLabel = true;
            aa.MouseOverLabel_AL = label;
            return true;
        }
    }
    return false;
}

// Clears the flag first, then returns the first rendered item under the pointer, or null. It does
// not write MouseOverShortcut_AC; a caller that needs the item must take it from the result.
std::shared_ptr<BROWSER_lib::bw_item> CheckMouseOverGUI_SHORTCUTS() {
    auto& stage = Pack::STAGEs().main;
    Actions& aa = stage.ACT.AA;
    aa.MouseOverShortcut = false;
    const auto& puzzle = stage.PUZZLE;
    if (!aa.RenderingShortcut || puzzle.puzzle_alias.empty() || !puzzle.puzzle_div) return nullptr;
    for (const auto& item : puzzle.puzzle_div->items) {
        if (!item) break;
        if (item->shortcuts_rendered &&
            item->shortcuts_rectangle.contains(Pack::MOUSE().current_Screen_InvY)) {
            aa.MouseOverShortcut = true;
            return item;
        }
    }
    return nullptr;
}

} // namespace KES::AA_lib
