/*
 * Looks styles up by name on each call and expands the style list into name strings.
 */
#include "gui/GUI_STYLES.h"

#include "platform/gui/Gui.h"

const platform::GuiStyle& GuiStyleRef::get() const {
    return platform::Gui::style(name);
}

std::vector<std::string> GUI_STYLES::Names() {
#define ATLAS_GUI_STYLE_NAME(n) #n,
    return {ATLAS_GUI_STYLE_NAMES(ATLAS_GUI_STYLE_NAME)};
#undef ATLAS_GUI_STYLE_NAME
}
