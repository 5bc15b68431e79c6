/*
 * Breaks text into lines by two separate routes and widens rectangles by a border. FormatParagrah
 * hides the line breaks behind kBreakMark, lets FormatString fill lines word by word, then
 * restores them; WordWrap takes the text line by line and asks BreakLine where to cut. Lengths are
 * counted in bytes, so a UTF-8 character of several bytes takes up more than one place.
 */
#include "gui/TextWrap.h"

#include "core/TextFields.h"

#include <cctype>

namespace KES::GUI_lib {
namespace {

constexpr const char* kBreakMark = "*****";

bool IsWhite(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

} // namespace

std::string FormatParagrah(const std::string& P, int dist) {
    using KES::TextFields::ReplaceAll;
    return ReplaceAll(FormatString(ReplaceAll(P, "\n", kBreakMark), dist), kBreakMark, "\n");
}

std::string FormatString(const std::string& s, int dist) {
    std::string out;
    long length = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = s.find(' ', start);
        const std::string word = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const long n = static_cast<long>(word.size());
        // With dist 10, "alpha beta gamma" reaches 6, then 11, which is too long and starts a new
        // line of length 4, then 10, which fits: the lines are "alpha" and "beta gamma".
        if (length + n + 1 > dist) {
            out += '\n';
            length = n;
        } else {
            out += ' ';
            length += n + 1;
        }
        out += word;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The loop puts a separator before each word, even the single empty word of an empty text, so
    // there is always one character to drop.
    return out.substr(1);
}

std::string WordWrap(const std::string& text, int width) {
    if (width <= 0) return text;
    std::string out;
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        if (lineEnd == lineStart && lineEnd < text.size()) out += '\n';
        std::size_t p = lineStart;
        while (p < lineEnd) {
            // BreakLine returns at least 1 for a positive width, so p moves on at every turn and
            // the loop ends.
            std::size_t len = lineEnd - p;
            if (len > static_cast<std::size_t>(width))
                len = static_cast<std::size_t>(BreakLine(text, static_cast<int>(p), width));
            out += text.substr(p, len);
            out += '\n';
            p += len;
            while (p < lineEnd && IsWhite(text[p]))
                ++p;
        }
        if (lineEnd >= text.size()) break;
        lineStart = lineEnd + 1;
    }
    return out;
}

int BreakLine(const std::string& text, int pos, int max) {
    // The character at pos + max is looked at too, so a word ending right before it is kept whole:
    // "hello world" with max 5 finds the space at 5 and returns 5.
    int i = std::min(pos + max, static_cast<int>(text.size()) - 1);
    while (i >= pos && !IsWhite(text[static_cast<std::size_t>(i)]))
        --i;
    if (i < pos) return max;
    while (i >= pos && IsWhite(text[static_cast<std::size_t>(i)]))
        --i;
    // A run of white space from pos itself leaves nothing before it: break at max instead.
    if (i < pos) return max;
    return i + 1 - pos;
}

platform::GuiRect ExpandedRectangle(const platform::GuiRect& rect, float border, bool InvertY,
                                    float screenHeight) {
    float y = rect.y;
    if (InvertY) y = screenHeight - y - rect.height - border;
    return {rect.x - border, y - border, rect.width + 2 * border, rect.height + 2 * border};
}

} // namespace KES::GUI_lib
