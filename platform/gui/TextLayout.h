#pragma once
// Breaks text into lines the way the GUI draws it: hard breaks at '\n'; with a wrap width,
// breaks after blanks, and inside a word only when the word alone is wider than the line.
// One line height is the font size. The drawing uses these lines, so measuring and drawing
// always agree.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TextLine {
    std::size_t begin = 0; // first code point
    std::size_t end = 0;   // past the last drawn code point (blanks at a wrap excluded)
    std::size_t next = 0;  // first code point of the next line
    float width = 0.0f;    // drawn width, trailing blanks excluded
};

struct TextBlock {
    std::u32string text;
    std::vector<TextLine> lines; // never empty
    // TextLayout::advance of each code point at this size, when filled (as layout() does).
    std::vector<float> advances;
    float fontSize = 0.0f;
    bool bold = false;

    float lineHeight() const { return fontSize; }
    float advance(std::size_t i) const;
    float width() const;
    float height() const { return static_cast<float>(lines.size()) * lineHeight(); }
    // The line holding the caret position `index` (0..text size).
    std::size_t lineOf(std::size_t index) const;
    // Distance from the line's start to the caret position `index` on it.
    float caretX(std::size_t line, std::size_t index) const;
    // The caret position on `line` nearest to `x`.
    std::size_t indexAt(std::size_t line, float x) const;
};

class TextLayout {
  public:
    // wrapWidth <= 0: no wrapping.
    static TextBlock layout(std::u32string text, float fontSize, bool bold, float wrapWidth);
    static TextBlock layout(std::string_view utf8, float fontSize, bool bold, float wrapWidth);
    // The same layout, kept from pass to pass: captions drawn every pass are broken once. The
    // block stays valid until the next endPass().
    static const TextBlock& cached(std::string_view utf8, float fontSize, bool bold, float wrapWidth);
    // Ends a GUI pass for the cache: blocks unused in the last passes go once it grows large.
    static void endPass();
    // Advance of one code point at that size (0 for control characters other than tab).
    static float advance(char32_t c, float fontSize, bool bold);

    // Tests: every printable code point advances `em` times the size (nullopt: the real font).
    static void setFixedAdvance(std::optional<float> em);
    static std::optional<float> fixedAdvance();
};

} // namespace platform
