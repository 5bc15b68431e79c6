/*
 * Runs a menu entry's action, then refreshes the owning menu's conditions, and does so again once
 * a closing entry has hidden the menu.
 */
#include "gui/InterfaceWindow.h"

namespace KES::GUI_lib {

void menuItem::Launch_Fx(const FxArgs& e) {
    Fx.invoke(e);
    if (!rootMenu) return;
    rootMenu->CheckConditions();
    if (!closemenu) return;
    rootMenu->displayed = false;
    rootMenu->CheckConditions();
}

void InterfaceMenu::CheckConditions() {
    for (const auto& item : items) {
        if (!item) break;
        item->Launch_ConditionFx(*item);
    }
    // Counted in a second loop, after all the conditions have settled visibility.
    ItemsVisibles = 0;
    for (const auto& item : items) {
        if (!item) break;
        if (item->visible) ++ItemsVisibles;
    }
}

} // namespace KES::GUI_lib
