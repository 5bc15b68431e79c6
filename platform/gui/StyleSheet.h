#pragma once
// The named styles, read from a style sheet file (data/gui/styles.txt):
//
//   [name]                 a style; "extends = other" (first) starts from an earlier one
//   font_size = 14         bold = true           wrap = true        clip = false
//   align = middle_center  (upper|middle|lower)_(left|center|right)
//   image = left | above | only | text_only
//   padding = 4 | padding = 4 4 2 2  (left right top bottom); margin likewise
//   content_offset = 0 1   fixed_width = 19      fixed_height = 0
//   border_width = 1       corner_radius = 3     gap = 4
//   normal.background = #RRGGBB[AA] | none; also .text and .border, and the states hover,
//   active, focused, on_normal, on_hover, on_active (unset ones follow normal; on_hover and
//   on_active follow on_normal).
//
// '#' at the start of a line is a comment. Rich text does not exist: no key turns it on.
#include "platform/gui/GuiStyle.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class StyleSheet {
  public:
    // Never fails: a line that cannot be read is skipped with a log warning naming its number.
    static StyleSheet parse(std::string_view text, std::string_view sourceName = "style sheet");
    // An unreadable file gives an empty sheet and a log error.
    static StyleSheet load(const std::string& path);

    // nullptr for unknown names.
    const GuiStyle* find(std::string_view name) const;
    GuiStyle* find(std::string_view name);
    // Unknown names give a plain default style (and one warning per name).
    const GuiStyle& get(std::string_view name) const;
    void set(GuiStyle style);
    std::vector<std::string> names() const;
    std::size_t size() const { return styles_.size(); }

  private:
    std::map<std::string, GuiStyle, std::less<>> styles_;
};

} // namespace platform
