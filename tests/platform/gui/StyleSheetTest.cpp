// The style sheet format, and the shipped sheet and icons: every name the windows use.
#include "platform/gui/StyleSheet.h"
#include "platform/base/LogCapture.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/GuiSkin.h"
#include "platform/gui/IconSet.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::Color;
using platform::StyleSheet;

namespace atlas::test {
namespace {

// A child's value comes from its own section first, then from the section it extends. A state's
// text colour that neither of them sets is taken from the child's normal state, and this happens
// after inheritance, so the child's override counts.
TEST(StyleSheet, ReadsValuesInheritsAndLetsUnsetStatesFollowNormal) {
    const StyleSheet sheet = StyleSheet::parse(R"(
# a comment
[parent]
font_size = 18
bold = true
align = middle_center
padding = 1 2 3 4
normal.text = #ff0000
hover.background = #00ff0080

[child]
extends = parent
normal.text = #0000ff
wrap = yes
clip = false
image = above
fixed_width = 19
)");
    const platform::GuiStyle* child = sheet.find("child");
    ASSERT_NE(child, nullptr);
    // Size, bold, alignment and padding appear only in the parent's section, so these checks cover
    // inheritance. Wrap, image, clip and fixed width come from the child's own lines.
    EXPECT_FLOAT_EQ(child->fontSize, 18.0f);
    EXPECT_TRUE(child->bold);
    EXPECT_TRUE(child->wordWrap);
    EXPECT_EQ(child->alignment, platform::TextAnchor::MiddleCenter);
    EXPECT_EQ(child->imagePosition, platform::ImagePosition::ImageAbove);
    // The sheet's clip = false maps to the Overflow value of the enum, not to a bool.
    EXPECT_EQ(child->clipping, platform::TextClipping::Overflow);
    // The sheet gives four padding numbers, and the last one is the bottom.
    EXPECT_FLOAT_EQ(child->padding.bottom, 4.0f);
    EXPECT_FLOAT_EQ(child->fixedWidth, 19.0f);
    EXPECT_EQ(child->normal.text, Color(0, 0, 1, 1));
    // Hover text was never set: it follows the child's own normal text, not the parent's.
    EXPECT_EQ(child->hover.text, Color(0, 0, 1, 1));
    EXPECT_EQ(child->active.text, Color(0, 0, 1, 1));
    // The parent does set this background, so it is inherited and does not fall back to normal.
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_EQ(child->hover.background, Color(0, 1, 0, 128.0f / 255.0f));
    // The child's blue normal text must not reach back into the parent, whose unset hover text
    // follows its own red.
    EXPECT_EQ(sheet.find("parent")->hover.text, Color(1, 0, 0, 1));
}

// Parsing goes on after a bad line, so one call reports all the bad lines of a sheet. Each message
// begins with the name passed as the second argument and a line number that counts from 1.
TEST(StyleSheet, BadLinesAreSkippedWithTheirLineNumber) {
    // The capture has to exist before parse() runs, since the messages are logged during parsing.
    platform::LogCapture log;
    const StyleSheet sheet =
        StyleSheet::parse("stray = 1\n[a]\nfont_size = big\nnormal.text = #12345\n"
                          "no equals\nextends = nothing\nunknown = 3\n[b\nfont_size = 0\n",
                          "sheet");
    EXPECT_EQ(sheet.size(), 1u);
    for (int line : {1, 3, 4, 5, 6, 7, 8, 9})
        EXPECT_TRUE(log.contains("sheet line " + std::to_string(line) + ":")) << line;
    EXPECT_FLOAT_EQ(sheet.find("a")->fontSize, 14.0f);
}

// get() answers with a usable style even when the sheet is empty, so callers need no null check,
// unlike with find(). The warning is given once per name: a GUI pass asks for its styles again
// each frame and would otherwise flood the log.
TEST(StyleSheet, UnknownNamesGiveAPlainStyleAndOneWarning) {
    platform::LogCapture log;
    const StyleSheet sheet;
    const platform::GuiStyle& a = sheet.get("no_such_style_here");
    const platform::GuiStyle& b = sheet.get("no_such_style_here");
    // Both calls return a reference to the same object, so asking again for an unknown name does
    // not build another style.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "no_such_style_here"), 1);
}

// Looks names up with find(), which gives null for a missing style. get() would stand in a plain
// style and let a gap in the sheet pass.
TEST(ShippedGuiAssets, TheSheetHoldsEveryNamedStyleAndTheSkin) {
    const StyleSheet sheet = StyleSheet::load(platform::GuiContext::defaultAssetDirectory() + "/styles.txt");
    const char* names[] = {
        "b_transparent",
        "w_bar",
        "w_bar_right",
        "w_bar_butt",
        "w_ext",
        "w_ext_menuitem",
        "w_easy",
        "w_easy_butt",
        "w_onloadmsg",
        "w_cent",
        "w_cent_butt",
        "w_cent_buttrow",
        "w_cent_butt_label",
        "w_adds",
        "w_adds_central",
        "w_error",
        "w_error_central_text",
        "w_flashmsg",
        "w_flashmsg_msg",
        "w_flashmsg_subsmg",
        "w_flashmsg_minibut",
        "w_onloadmsg_msg",
        "w_onloadmsg_msg_shadow",
        "w_tooltip",
        "w_tooltip_msg",
        "w_tooltip_submsg",
        "bw_item_style1_bg",
        "bw_item_style1_mask",
        "bw_item_style1_img",
        "bw_item_style1_txt",
        "bw_item_style2_bg",
        "bw_item_style2_mask",
        "bw_item_style2_img",
        "bw_item_style2_txt",
        "bw_item_style3_bg",
        "bw_item_style3_mask",
        "bw_item_style3_img",
        "bw_item_style3_txt",
        "bw_item_stylePuzzle_bg",
        "bw_item_compact_bg",
        "bw_item_compact_mask",
        "bw_item_compact_img",
        "bw_item_compact_txt",
        "bw_item_tabtree1_bg",
        "bw_item_tabtree1_mask",
        "bw_item_tabtree1_img",
        "bw_item_tabtree1_txt",
        "bw_groupimg_point",
        "bw_greenbutt",
        "bw_redbutt",
        "bw_topmenu_bg",
        "bw_topmenu_button",
        "bw_filter",
        "bw_filter_active",
        "shortcuts_bw_style1",
        "shortcuts_floating_add",
        "shortcuts_floating_remove",
        "shortcuts_floating",
        "shortcuts_floating_selected",
        "label_cloudpoint",
        "label_cloudpoint_sim",
        "label_cloudpoint_white",
        "test_black",
        "test_red",
        "test_green",
        "test_counter_red",
        "test_counter_green",
        "ev_h4_left",
        "ev_h5_left",
        "ev_h4_center",
        "ev_h5_center",
        "h1_left",
        "h2_left",
        "h3_left",
        "h4_left",
        "h5_left",
        "h1_center",
        "h2_center",
        "h3_center",
        "h4_center",
        "h5_center",
        "h6_center",
        "but_translante_languages",
        "but_translante_original",
        "but_translante",
        "but_downvote",
        "but_ppolicy",
        "editbox",
        "html_img_point",
        "html_img_point_selected",
    };
    // ASSERT stops at the first missing name, because the next check reads through the pointer.
    for (const char* n : names) {
        const platform::GuiStyle* style = sheet.find(n);
        ASSERT_NE(style, nullptr) << n;
        // The style carries its own section name, so a style handed around can still say which one
        // it is.
        EXPECT_EQ(style->name, n);
    }
    // For these names it is enough that they exist, so EXPECT is used and one run lists all the
    // missing ones.
    for (const char* n :
         {"offline_notice_button", "offline_notice_text", "FrustumFrame", "SettingButton", "RatingButton",
          "ShowAfterRating_RatingAdvice", "GSTUT_H1", "GSTUT_P", "GUI_TABLE_Tr", "PercentPlayed",
          "GS_KeyFreeze", "GS_KeyFreeze_Focused", "label_text"})
        EXPECT_NE(sheet.find(n), nullptr) << n;
    // The skin is built from the same sheet. The button's name shows which section it was taken
    // from, and the width above 0 shows that the scrollbar takes up room.
    const platform::GuiSkin skin = platform::GuiSkin::fromSheet(sheet);
    EXPECT_EQ(skin.button.name, "skin.button");
    EXPECT_GT(skin.verticalScrollbar.fixedWidth, 0.0f);
}

// Loads the shipped list once and checks it from two sides: the names it lists, and the texture
// behind each name.
TEST(ShippedGuiAssets, EveryIconLoads) {
    // Captures from before the load, so that the empty log at the end covers loading as well as
    // each lookup.
    platform::LogCapture log;
    const auto icons = platform::IconSet::load(platform::GuiContext::defaultAssetDirectory() + "/icons.txt");
    const char* names[] = {
        "gui_logo",          "gui_menu",
        "gui_maximized",     "gui_compact",
        "gui_table",         "gui_table_16",
        "gui_font_16",       "gui_image_16",
        "gui_align_16",      "gui_text",
        "gui_next",          "gui_next_black",
        "gui_prev",          "gui_prev_black",
        "gui_search",        "gui_info",
        "gui_home_black",    "gui_plus_black",
        "gui_exclamation",   "gui_closebutt",
        "gui_chinchetabutt", "gui_editbutt",
        "gui_refresh",       "gui_edit",
        "gui_edit_black",    "gui_trash",
        "gui_uparrow",       "gui_downarrow",
        "gui_move",          "gui_swap",
        "gui_upcurvedarrow", "gui_circlebutt",
        "gui_viewmode_1",    "gui_viewmode0",
        "gui_viewmode1",     "gui_viewmode2",
        "gui_viewmode3",     "gui_login",
        "gui_plus",          "gui_OK",
        "gui_anticopy_open", "gui_anticopy_closed",
        "gui_flag_ML",       "gui_flag_ES",
        "gui_flag_EN",       "gui_pag",
        "gui_save",          "gui_desc",
        "gui_tags",          "gui_autor",
        "gui_autor_black",
    };
    const auto listed = icons.names();
    // A name must be both listed and backed by a texture. The null check is an ASSERT because the
    // width and the name are read through the pointer after it.
    for (const char* n : names) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), n), listed.end()) << n;
        const platform::Texture* t = icons.find(n);
        ASSERT_NE(t, nullptr) << n;
        // The minimum width of 32 also holds for the names ending in _16, so their suffix does not
        // tell the texture's width.
        EXPECT_GE(t->width(), 32) << n;
        EXPECT_EQ(t->name, n);
    }
    // These names are checked only for having a texture. Neither the list of names nor the width
    // is looked at.
    for (const char* n : {"UIBut_SHOWMENU_mini", "UIBut_BROWSER",   "UIBut_ENVIRONMENT", "UIBut_BOOKMARKS",
                          "UIBut_PERSONAL",      "UIBut_RATING",    "UIBut_TRANSLATE",   "UIBut_HISTOLOGY",
                          "UIBut_AJUSTES",       "UIBut_EXIT",      "UIBut_SHOWMENU",    "UIBut_PERFORMANCE",
                          "UIBut_REDO",          "UIBut_UNDO",      "UIBut_NAMETOOL",    "UIBut_PUZZLE",
                          "UIBut_QUIZ",          "UIBut_ONLOADMSG", "UIBut_VIEW",        "UIBut_TIMELINE",
                          "UIBut_SHOWMENURIGHT"})
        EXPECT_NE(icons.find(n), nullptr) << n;
    // Any line in the log fails the test, so an icon of the shipped list that loads with a
    // complaint is caught even if neither table above names it.
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
} // namespace atlas::test
