#pragma once
// Word-wrapping of texts at a number of characters (tooltips, 3D labels) and a rectangle helper.
#include "platform/gui/GuiRect.h"

#include <string>

namespace KES::GUI_lib {

// Wraps P to lines of at most `dist` characters where word lengths allow, keeping P's own line
// breaks (each counts as five characters of the word it joins).
std::string FormatParagrah(const std::string& P, int dist);
// The greedy wrap of one paragraph at spaces; a word longer than `dist` stands alone, uncut. The
// separator before the first word counts, so the first line holds at most dist - 1 characters.
std::string FormatString(const std::string& s, int dist);
// A second wrapper that breaks at white space, line by line; width <= 0 leaves the text as is.
std::string WordWrap(const std::string& text, int width);
// The length of the piece of text from pos that ends at the last non-white character before
// pos + max; max when there is no white space there.
int BreakLine(const std::string& text, int pos, int max);
platform::GuiRect ExpandedRectangle(const platform::GuiRect& rect, float border, bool InvertY,
                                    float screenHeight);

} // namespace KES::GUI_lib
