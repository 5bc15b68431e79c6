#pragma once
// The icon set every window draws with: one named picture per icon, resolved from the icon
// manifest (data/gui/icons.txt) while drawing.
#include <string>
#include <vector>

namespace platform {
class Texture;
}

// clang-format off
#define ATLAS_GUI_ICON_NAMES(X)                                                                 \
    X(gui_logo) X(gui_menu) X(gui_maximized) X(gui_compact) X(gui_table) X(gui_table_16)        \
    X(gui_font_16) X(gui_image_16) X(gui_align_16) X(gui_text) X(gui_next) X(gui_next_black)    \
    X(gui_prev) X(gui_prev_black) X(gui_search) X(gui_info) X(gui_home_black) X(gui_plus_black) \
    X(gui_exclamation) X(gui_closebutt) X(gui_chinchetabutt) X(gui_editbutt) X(gui_refresh)     \
    X(gui_edit) X(gui_edit_black) X(gui_trash) X(gui_uparrow) X(gui_downarrow) X(gui_move)      \
    X(gui_swap) X(gui_upcurvedarrow) X(gui_circlebutt) X(gui_viewmode_1) X(gui_viewmode0)       \
    X(gui_viewmode1) X(gui_viewmode2) X(gui_viewmode3) X(gui_login) X(gui_plus) X(gui_OK)       \
    X(gui_anticopy_open) X(gui_anticopy_closed) X(gui_flag_ML) X(gui_flag_ES) X(gui_flag_EN)    \
    X(gui_pag) X(gui_save) X(gui_desc) X(gui_tags) X(gui_autor) X(gui_autor_black)
// clang-format on

// A picture by name; resolved on each use.
struct GuiIconRef {
    std::string name;
    // The manifest's picture; nullptr (with the GUI layer's warning) when it has none.
    const platform::Texture* get() const;
};

namespace KES::GUI_lib {

struct GUIGAL {
    bool loaded = false;
#define ATLAS_GUI_ICON_FIELD(n) GuiIconRef n{#n};
    ATLAS_GUI_ICON_NAMES(ATLAS_GUI_ICON_FIELD)
#undef ATLAS_GUI_ICON_FIELD

    static std::vector<std::string> Names();
};

} // namespace KES::GUI_lib
