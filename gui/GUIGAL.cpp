/*
 * Resolves icons by name and lists the names from the same macro that declares GUIGAL's fields,
 * keeping both in step.
 */
#include "gui/GUIGAL.h"

#include "platform/gui/Gui.h"

const platform::Texture* GuiIconRef::get() const {
    return platform::Gui::icon(name);
}

namespace KES::GUI_lib {

std::vector<std::string> GUIGAL::Names() {
#define ATLAS_GUI_ICON_NAME(n) #n,
    return {ATLAS_GUI_ICON_NAMES(ATLAS_GUI_ICON_NAME)};
#undef ATLAS_GUI_ICON_NAME
}

} // namespace KES::GUI_lib
