#include "platform/gui/TextLayout.h"

#include "platform/gui/FontBank.h"
#include "platform/gui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

std::optional<float>& fixedEm() {
    static std::optional<float> em;
    return em;
}

bool blank(char32_t c) {
    return c == U' ' || c == U'\t';
}

class LineBreaker {
  public:
    LineBreaker(const std::u32string& text, float size, bool bold, float wrap)
        : text_(text), size_(size), bold_(bold), wrap_(wrap) {}

    std::vector<TextLine> run() {
        std::size_t start = 0;
        while (true) {
            std::size_t stop = text_.find(U'\n', start);
            const bool last = stop == std::u32string::npos;
            if (last) stop = text_.size();
            paragraph(start, stop, last ? stop : stop + 1);
            if (last) break;
            start = stop + 1;
        }
        return std::move(lines_);
    }

  private:
    float adv(std::size_t i) const { return TextLayout::advance(text_[i], size_, bold_); }

    float width(std::size_t from, std::size_t to) const {
        float w = 0.0f;
        for (std::size_t i = from; i < to; ++i)
            w += adv(i);
        return w;
    }

    std::size_t trimmedEnd(std::size_t from, std::size_t to) const {
        while (to > from && blank(text_[to - 1]))
            --to;
        return to;
    }

    void emit(std::size_t begin, std::size_t end, std::size_t next) {
        const std::size_t drawnEnd = trimmedEnd(begin, end);
        lines_.push_back({begin, end, next, width(begin, drawnEnd)});
    }

    // One paragraph [begin, end); `next` follows its line break.
    void paragraph(std::size_t begin, std::size_t end, std::size_t next) {
        std::size_t lineStart = begin;
        float lineWidth = 0.0f;
        std::size_t breakEnd = 0, breakNext = 0; // a break after the last run of blanks
        bool canBreak = false;
        for (std::size_t i = begin; i < end;) {
            const float w = adv(i);
            if (wrap_ > 0.0f && !blank(text_[i]) && i > lineStart && lineWidth + w > wrap_) {
                if (canBreak) {
                    emit(lineStart, breakEnd, breakNext);
                    lineStart = breakNext;
                } else {
                    emit(lineStart, i, i);
                    lineStart = i;
                }
                lineWidth = width(lineStart, i);
                canBreak = false;
                continue;
            }
            if (blank(text_[i]) && i > lineStart) {
                if (!blank(text_[i - 1])) breakEnd = i;
                breakNext = i + 1;
                canBreak = breakEnd > lineStart;
            }
            lineWidth += w;
            ++i;
        }
        emit(lineStart, end, next);
    }

    const std::u32string& text_;
    float size_;
    bool bold_;
    float wrap_;
    std::vector<TextLine> lines_;
};

} // namespace

float TextBlock::width() const {
    float w = 0.0f;
    for (const auto& l : lines)
        w = std::max(w, l.width);
    return w;
}

std::size_t TextBlock::lineOf(std::size_t index) const {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (index < lines[i + 1].begin) return i;
    return lines.size() - 1;
}

float TextBlock::caretX(std::size_t line, std::size_t index) const {
    if (line >= lines.size()) return 0.0f;
    const TextLine& l = lines[line];
    float x = 0.0f;
    for (std::size_t i = l.begin; i < std::min(index, text.size()) && i < l.next; ++i) {
        if (text[i] == U'\n') break;
        x += TextLayout::advance(text[i], fontSize, bold);
    }
    return x;
}

std::size_t TextBlock::indexAt(std::size_t line, float x) const {
    if (line >= lines.size()) return text.size();
    const TextLine& l = lines[line];
    const std::size_t last = std::min(l.end, text.size());
    float pen = 0.0f;
    for (std::size_t i = l.begin; i < last; ++i) {
        const float w = TextLayout::advance(text[i], fontSize, bold);
        if (x < pen + w * 0.5f) return i;
        pen += w;
    }
    return last;
}

TextBlock TextLayout::layout(std::u32string text, float fontSize, bool bold, float wrapWidth) {
    TextBlock block;
    block.text = std::move(text);
    block.fontSize = std::isfinite(fontSize) && fontSize > 0.0f ? fontSize : 1.0f;
    block.bold = bold;
    block.lines =
        LineBreaker(block.text, block.fontSize, bold, std::isfinite(wrapWidth) ? wrapWidth : 0.0f).run();
    return block;
}

TextBlock TextLayout::layout(std::string_view utf8, float fontSize, bool bold, float wrapWidth) {
    return layout(utf8ToCodePoints(utf8), fontSize, bold, wrapWidth);
}

float TextLayout::advance(char32_t c, float fontSize, bool bold) {
    if (c < 0x20 && c != U'\t') return 0.0f;
    if (fixedEm()) return *fixedEm() * fontSize * (c == U'\t' ? 4.0f : 1.0f);
    return FontBank::shared().advance(c, bold) * fontSize;
}

void TextLayout::setFixedAdvance(std::optional<float> em) {
    fixedEm() = em;
}
std::optional<float> TextLayout::fixedAdvance() {
    return fixedEm();
}

} // namespace platform
