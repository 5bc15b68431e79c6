/*
 * Breaks text into lines, measures it, and maps between text positions and x offsets. layout
 * stores an advance per code point and lets LineBreaker split the text at line feeds and at the
 * wrap width. cached keeps finished blocks per thread, and endPass drops those that went unused,
 * so the cache relies on endPass being called on that thread. setFixedAdvance raises a shared
 * counter, which makes a thread discard its blocks on its next cached call.
 */
#include "platform/gui/TextLayout.h"

#include "platform/gui/FontBank.h"
#include "platform/gui/Utf8.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>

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
    LineBreaker(const std::u32string& text, const std::vector<float>& advances, float wrap)
        : text_(text), advances_(advances), wrap_(wrap) {}

    // Gives at least one line, even for empty text, which lineOf relies on; a trailing line feed
    // adds an empty last line. The lines are moved out, so a breaker serves one run.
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
    float adv(std::size_t i) const { return advances_[i]; }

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

    // `end` may take in trailing blanks, but the width leaves them out. What a break swallows,
    // blanks or a line feed, lies between `end` and `next`.
    void emit(std::size_t begin, std::size_t end, std::size_t next) {
        const std::size_t drawnEnd = trimmedEnd(begin, end);
        lines_.push_back({begin, end, next, width(begin, drawnEnd)});
    }

    // One paragraph [begin, end); `next` follows its line break.
    void paragraph(std::size_t begin, std::size_t end, std::size_t next) {
        // With advances of 1 and a wrap of 5, "aaa bbb" overflows at index 5: line [0, 3) is
        // emitted with next 4, the new line starts at 4 with width 1, and index 5 is looked at
        // again.
        std::size_t lineStart = begin;
        float lineWidth = 0.0f;
        std::size_t breakEnd = 0, breakNext = 0; // a break after the last run of blanks
        bool canBreak = false;
        for (std::size_t i = begin; i < end;) {
            const float w = adv(i);
            // Blanks do not cause a break; they hang past the edge. i > lineStart puts at least
            // one character on a line; without it, a character wider than the wrap would keep the
            // loop from ending.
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
                // breakEnd stays at the first blank of a run while breakNext moves past the run,
                // so the whole run is swallowed. Blanks that lead a line give no break, as nothing
                // would stand before it.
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
    const std::vector<float>& advances_;
    float wrap_;
    std::vector<TextLine> lines_;
};

// Also keeps NaN out of the cache key: NaN does not equal itself, so its entry could not be found
// again and each call would add another.
float finiteSize(float fontSize) {
    return std::isfinite(fontSize) && fontSize > 0.0f ? fontSize : 1.0f;
}

float finiteWrap(float wrapWidth) {
    return std::isfinite(wrapWidth) ? wrapWidth : 0.0f;
}

struct CacheKey {
    std::string text;
    float fontSize;
    float wrap;
    bool bold;
};

// Lets find run without building a std::string; is_transparent on both the hash and the equality
// is what allows it.
struct CacheProbe {
    std::string_view text;
    float fontSize;
    float wrap;
    bool bold;
};

struct CacheHash {
    using is_transparent = void;
    std::size_t operator()(const CacheProbe& k) const {
        std::size_t h = std::hash<std::string_view>{}(k.text);
        uint32_t size = 0, wrap = 0;
        static_assert(sizeof(float) == sizeof(uint32_t));
        std::memcpy(&size, &k.fontSize, sizeof size);
        std::memcpy(&wrap, &k.wrap, sizeof wrap);
        h ^= (static_cast<std::size_t>(size) << 1) ^ (static_cast<std::size_t>(wrap) << 33) ^
             (k.bold ? 0x9e37u : 0u);
        return h;
    }
    // Goes through the probe because a key and a probe that compare equal must have the same hash.
    std::size_t operator()(const CacheKey& k) const {
        return (*this)(CacheProbe{k.text, k.fontSize, k.wrap, k.bold});
    }
};

struct CacheEqual {
    using is_transparent = void;
    static CacheProbe probe(const CacheKey& k) { return {k.text, k.fontSize, k.wrap, k.bold}; }
    static CacheProbe probe(const CacheProbe& k) { return k; }
    template <class A, class B> bool operator()(const A& a, const B& b) const {
        const CacheProbe x = probe(a), y = probe(b);
        return x.text == y.text && x.fontSize == y.fontSize && x.wrap == y.wrap && x.bold == y.bold;
    }
};

struct CachedBlock {
    TextBlock block;
    uint64_t lastPass = 0;
};

// Per thread, so that measuring off the GUI thread never races with the pass.
struct LayoutCache {
    std::unordered_map<CacheKey, CachedBlock, CacheHash, CacheEqual> blocks;
    uint64_t pass = 1;
    uint64_t advancesSeen = 0;
    std::size_t trimAt = 4096; // kCacheKeep at first; the next trim, when the cache has grown to this size
};

// Changed with the advances (the tests' fixed advance): every thread's blocks are then stale.
std::atomic<uint64_t> g_advances{0};

LayoutCache& layoutCache() {
    thread_local LayoutCache cache;
    return cache;
}

constexpr std::size_t kCacheKeep = 4096;

} // namespace

float TextBlock::advance(std::size_t i) const {
    return advances.size() == text.size() ? advances[i] : TextLayout::advance(text[i], fontSize, bold);
}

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
    // Runs to `next` rather than `end`, so the caret can move through blanks swallowed at a break.
    for (std::size_t i = l.begin; i < std::min(index, text.size()) && i < l.next; ++i) {
        if (text[i] == U'\n') break;
        x += advance(i);
    }
    return x;
}

std::size_t TextBlock::indexAt(std::size_t line, float x) const {
    if (line >= lines.size()) return text.size();
    const TextLine& l = lines[line];
    const std::size_t last = std::min(l.end, text.size());
    float pen = 0.0f;
    // The middle of a character decides: with advances of 10, x 14 gives index 1 and x 16 gives
    // index 2.
    for (std::size_t i = l.begin; i < last; ++i) {
        const float w = advance(i);
        if (x < pen + w * 0.5f) return i;
        pen += w;
    }
    return last;
}

TextBlock TextLayout::layout(std::u32string text, float fontSize, bool bold, float wrapWidth) {
    TextBlock block;
    block.text = std::move(text);
    block.fontSize = finiteSize(fontSize);
    block.bold = bold;
    block.advances.resize(block.text.size());
    for (std::size_t i = 0; i < block.text.size(); ++i)
        block.advances[i] = advance(block.text[i], block.fontSize, bold);
    block.lines = LineBreaker(block.text, block.advances, finiteWrap(wrapWidth)).run();
    return block;
}

// The reference points into this thread's cache. Adding blocks leaves it valid, as unordered_map
// does not move its elements, but a trim in endPass or the clearing after a changed advance can
// end it.
const TextBlock& TextLayout::cached(std::string_view utf8, float fontSize, bool bold, float wrapWidth) {
    LayoutCache& cache = layoutCache();
    if (const uint64_t now = g_advances.load(std::memory_order_relaxed); now != cache.advancesSeen) {
        cache.blocks.clear();
        cache.advancesSeen = now;
    }
    const CacheProbe probe{utf8, finiteSize(fontSize), finiteWrap(wrapWidth), bold};
    auto it = cache.blocks.find(probe);
    if (it == cache.blocks.end())
        it = cache.blocks
                 .emplace(CacheKey{std::string(utf8), probe.fontSize, probe.wrap, bold},
                          CachedBlock{layout(utf8, fontSize, bold, wrapWidth), 0})
                 .first;
    it->second.lastPass = cache.pass;
    return it->second.block;
}

void TextLayout::endPass() {
    LayoutCache& cache = layoutCache();
    // Trimmed each time it has doubled, so the scan costs little per pass.
    if (cache.blocks.size() > cache.trimAt) {
        // Blocks used in this pass or the one before stay: in pass 10, one last used in pass 9 is
        // kept and one from pass 8 goes.
        std::erase_if(cache.blocks,
                      [&](const auto& entry) { return entry.second.lastPass + 1 < cache.pass; });
        cache.trimAt = std::max(kCacheKeep, 2 * cache.blocks.size());
    }
    ++cache.pass;
}

TextBlock TextLayout::layout(std::string_view utf8, float fontSize, bool bold, float wrapWidth) {
    return layout(utf8ToCodePoints(utf8), fontSize, bold, wrapWidth);
}

float TextLayout::advance(char32_t c, float fontSize, bool bold) {
    if (c < 0x20 && c != U'\t') return 0.0f;
    // A fixed advance of 0.5 at size 20 gives 10 for a letter and 40 for a tab.
    if (fixedEm()) return *fixedEm() * fontSize * (c == U'\t' ? 4.0f : 1.0f);
    return FontBank::shared().advance(c, bold) * fontSize;
}

void TextLayout::setFixedAdvance(std::optional<float> em) {
    fixedEm() = em;
    g_advances.fetch_add(1, std::memory_order_relaxed);
}
std::optional<float> TextLayout::fixedAdvance() {
    return fixedEm();
}

} // namespace platform
