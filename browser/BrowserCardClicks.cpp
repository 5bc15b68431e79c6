// What a press on a grid card does, by the first rule that applies.
#include "browser/GUI_BROWSER.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_ADDS.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "interaction/AA_lib.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace {

using KES::AA_lib::mouseStep;
using KES::BROWSER_lib::bw_edicion;

bool RightJustReleased() {
    const mouseStep s = KES::Pack::STAGEs().main.ACT.AA.RightMouseStep;
    return s == mouseStep::releasing || s == mouseStep::releasingdraging;
}

} // namespace

void GUI_BROWSER::CardPressed(const std::shared_ptr<bw_item>& item, const std::shared_ptr<bw_div>& div) {
    if (!item) return;
    const auto& last = KES::Pack::STAGEs().main.ACT.LAST; // modifiers as of the previous frame
    if (show_swap_indicator) {
        if (item == item_to_swap)
            show_swap_indicator = false;
        else
            startRoutine(SwapITEM(item_to_swap, item->orden));
        return;
    }
    const auto& mouse = KES::Pack::MOUSE();
    if ((item->edicion == bw_edicion::FULL || item->edicion == bw_edicion::OFFLINE) &&
        // The release frame may already have started the press time again: the last frame's counts.
        (std::max(mouse.LeftTimePressed, mouse.Last_LeftTimePressed) > 0.8f || RightJustReleased())) {
        selectedItem = item;
        const auto controller = std::dynamic_pointer_cast<GUI_CONTROLLER>(GUI_CONTROLLER_Script);
        if (controller && controller->GUI_CURSOR_Script)
            controller->GUI_CURSOR_Script->ShowCentralMenu(mouse.current_Screen, 400);
        return;
    }
    if (last.CTRLPRESSED && last.ALTPRESSED) {
        // Only the page in memory changes; nothing is sent.
        if (!div) return;
        std::erase(div->items, item);
        if (div->items.empty() && fw) std::erase(fw->divs, div);
        return;
    }
    if (last.SHIFTPRESSED) {
        if (auto flash = sceneObject().getComponent<GUI_FLASH>())
            flash->RefreshFlashMsg("id:  " + item->id + "\nalias:  " + item->alias, 5.f, 0.f, 0.f);
        return;
    }
    if (auto notice = sceneObject().getComponent<GUI_ADDS>()) notice->SelectAdd(GUI_ADDS::AddType::RANDOM);
    EvaluateClick(item);
}
