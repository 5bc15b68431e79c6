#pragma once
// The named styles every window draws with (on "GUI"). Each field names its style in the style
// sheet (data/gui/styles.txt) and resolves it there while drawing; the look is authored there.
#include "platform/gui/GuiStyle.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

// clang-format off
#define ATLAS_GUI_STYLE_NAMES(X)                                                                    \
    X(b_transparent) X(w_bar) X(w_bar_right) X(w_bar_butt) X(w_ext) X(w_ext_menuitem) X(w_easy)     \
    X(w_easy_butt) X(w_onloadmsg) X(w_cent) X(w_cent_butt) X(w_cent_buttrow) X(w_cent_butt_label)   \
    X(w_adds) X(w_adds_central) X(w_error) X(w_error_central_text) X(w_flashmsg) X(w_flashmsg_msg)  \
    X(w_flashmsg_subsmg) X(w_flashmsg_minibut) X(w_onloadmsg_msg) X(w_onloadmsg_msg_shadow)         \
    X(w_tooltip) X(w_tooltip_msg) X(w_tooltip_submsg) X(bw_item_style1_bg) X(bw_item_style1_mask)   \
    X(bw_item_style1_img) X(bw_item_style1_txt) X(bw_item_style2_bg) X(bw_item_style2_mask)         \
    X(bw_item_style2_img) X(bw_item_style2_txt) X(bw_item_style3_bg) X(bw_item_style3_mask)         \
    X(bw_item_style3_img) X(bw_item_style3_txt) X(bw_item_stylePuzzle_bg) X(bw_item_compact_bg)     \
    X(bw_item_compact_mask) X(bw_item_compact_img) X(bw_item_compact_txt) X(bw_item_tabtree1_bg)    \
    X(bw_item_tabtree1_mask) X(bw_item_tabtree1_img) X(bw_item_tabtree1_txt) X(bw_groupimg_point)   \
    X(bw_greenbutt) X(bw_redbutt) X(bw_topmenu_bg) X(bw_topmenu_button) X(bw_filter)                \
    X(bw_filter_active) X(shortcuts_bw_style1) X(shortcuts_floating_add)                            \
    X(shortcuts_floating_remove) X(shortcuts_floating) X(shortcuts_floating_selected)               \
    X(label_cloudpoint) X(label_cloudpoint_sim) X(label_cloudpoint_white) X(test_black) X(test_red) \
    X(test_green) X(test_counter_red) X(test_counter_green) X(ev_h4_left) X(ev_h5_left)             \
    X(ev_h4_center) X(ev_h5_center) X(h1_left) X(h2_left) X(h3_left) X(h4_left) X(h5_left)          \
    X(h1_center) X(h2_center) X(h3_center) X(h4_center) X(h5_center) X(h6_center)                   \
    X(but_translante_languages) X(but_translante_original) X(but_translante) X(but_downvote)        \
    X(but_ppolicy) X(editbox) X(html_img_point) X(html_img_point_selected) X(offline_notice_button) \
    X(offline_notice_text)
// clang-format on

// A style by name; resolved on each use, so a reloaded style sheet shows at once.
struct GuiStyleRef {
    std::string name;
    // The style sheet's style; outside a GUI pass the GUI layer's warning and fallback.
    const platform::GuiStyle& get() const;
    operator const platform::GuiStyle&() const { return get(); }
};

class GUI_STYLES : public platform::Component {
  public:
#define ATLAS_GUI_STYLE_FIELD(n) GuiStyleRef n{#n};
    ATLAS_GUI_STYLE_NAMES(ATLAS_GUI_STYLE_FIELD)
#undef ATLAS_GUI_STYLE_FIELD

    // Every field's style name, in declaration order.
    static std::vector<std::string> Names();
};
