/*
 * Splits a rectangle between a picture and its text, and measures the room both need. showsImage()
 * and showsText() choose the parts, the picture is sized first, and the text wraps in what is
 * left. place() and placeCached() both run spots(); the first owns its text block, the second
 * borrows one from the layout cache. measure() and measureHeight() do the same sums without
 * positions, so a change to gap or wrapping in spots() must be made there too.
 */
#include "platform/gui/ContentLayout.h"

#include "platform/gfx/Texture.h"
#include "platform/gui/GuiStyle.h"

#include <algorithm>

namespace platform {
namespace {

// The share of the spare room that goes before the content: 0 at the left, 0.5 centred, 1 at the
// right. verticalFactor() does the same from the top.
float horizontalFactor(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

float verticalFactor(TextAnchor a) {
    switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

bool showsImage(const GuiStyle& s, const GuiContent& c) {
    return c.image && c.image->width() > 0 && s.imagePosition != ImagePosition::TextOnly;
}

bool showsText(const GuiStyle& s, const GuiContent& c) {
    // An image-only style with no picture to show falls back to its text.
    return s.imagePosition != ImagePosition::ImageOnly || !showsImage(s, c);
}

float textWrap(const GuiStyle& s, float width) {
    // 0 means no wrapping, so a width that is used up becomes 1 rather than turning wrapping off.
    return s.wordWrap ? std::max(width, 1.0f) : 0.0f;
}

// The picture's size scaled down (never up) to fit `room`, keeping its shape.
glm::vec2 fitted(glm::vec2 native, glm::vec2 room) {
    if (native.x <= 0.0f || native.y <= 0.0f) return {0.0f, 0.0f};
    // A 64 x 32 picture in a room of 32 x 100 scales by min(1, 0.5, 3.125) = 0.5, to 32 x 16.
    // Negative room counts as 0.
    const float scale =
        std::min({1.0f, std::max(room.x, 0.0f) / native.x, std::max(room.y, 0.0f) / native.y});
    return native * scale;
}

// Where the picture and the lines go; `layoutText(wrap)` gives the text's block.
template <class LayoutText>
CachedPlacement spots(const GuiStyle& s, const GuiContent& c, const GuiRect& rect, LayoutText layoutText) {
    CachedPlacement p;
    GuiRect area = s.padding.shrink(rect).moved(s.contentOffset);
    const float f = horizontalFactor(s.alignment), g = verticalFactor(s.alignment);
    p.hasImage = showsImage(s, c);
    const bool hasText = showsText(s, c) && !c.text.empty();
    const bool above = s.imagePosition == ImagePosition::ImageAbove;
    glm::vec2 img{0.0f};
    if (p.hasImage) img = fitted(ContentLayout::imageSize(c), area.size());
    const float gap = p.hasImage && hasText ? s.imageTextGap : 0.0f;
    const float textRoom = above ? area.width : area.width - img.x - gap;
    // Only the address is kept, so `layoutText` must return a block that outlives this call, not a
    // temporary.
    if (hasText) p.text = &layoutText(textWrap(s, textRoom));
    const glm::vec2 text = hasText ? glm::vec2(p.text->width(), p.text->height()) : glm::vec2(0.0f);
    p.factor = f;
    if (above) {
        const float total = img.y + gap + text.y;
        // With a picture 20 high, a gap of 4 and text 16 high in an area of 100, centring puts the
        // picture at 30 and the text at 54. Content taller than the area makes the spare room
        // negative and spills over: below when top-aligned, above when bottom-aligned, evenly when
        // centred.
        const float top = area.y + (area.height - total) * g;
        p.image = {area.x + (area.width - img.x) * f, top, img.x, img.y};
        p.left = area.x;
        p.width = area.width;
        p.top = top + img.y + gap;
        return p;
    }
    const float total = img.x + gap + text.x;
    const float left = area.x + (area.width - total) * f;
    p.image = {left, area.y + (area.height - img.y) * g, img.x, img.y};
    // Beside a picture the lines align within their own block; alone they align across the whole
    // area.
    p.left = p.hasImage ? left + img.x + gap : area.x;
    p.width = p.hasImage ? text.x : area.width;
    p.top = area.y + (area.height - text.y) * g;
    return p;
}

} // namespace

glm::vec2 ContentLayout::imageSize(const GuiContent& content) {
    if (!content.image) return {0.0f, 0.0f};
    return {static_cast<float>(content.image->width()), static_cast<float>(content.image->height())};
}

ContentPlacement ContentLayout::place(const GuiStyle& s, const GuiContent& c, const GuiRect& rect) {
    ContentPlacement p;
    const CachedPlacement q = spots(s, c, rect, [&](float wrap) -> const TextBlock& {
        p.text = TextLayout::layout(c.text, s.fontSize, s.bold, wrap);
        return p.text;
    });
    p.hasImage = q.hasImage;
    p.image = q.image;
    p.hasText = q.text != nullptr;
    if (p.hasText)
        for (std::size_t i = 0; i < p.text.lines.size(); ++i)
            p.lineOrigins.push_back(q.lineOrigin(i));
    return p;
}

CachedPlacement ContentLayout::placeCached(const GuiStyle& s, const GuiContent& c, const GuiRect& rect) {
    return spots(s, c, rect, [&](float wrap) -> const TextBlock& {
        return TextLayout::cached(c.text, s.fontSize, s.bold, wrap);
    });
}

glm::vec2 ContentLayout::measure(const GuiStyle& s, const GuiContent& c) {
    const bool image = showsImage(s, c);
    const bool hasText = showsText(s, c);
    const glm::vec2 img = image ? imageSize(c) : glm::vec2(0.0f);
    glm::vec2 text{0.0f};
    if (hasText) {
        // Measured every pass for the same captions: the kept layout, not a fresh one.
        const TextBlock& block = TextLayout::cached(c.text, s.fontSize, s.bold, 0.0f);
        text = {block.width(), block.height()};
    }
    const float gap = image && hasText && !c.text.empty() ? s.imageTextGap : 0.0f;
    glm::vec2 size = s.imagePosition == ImagePosition::ImageAbove
                         ? glm::vec2(std::max(img.x, text.x), img.y + gap + text.y)
                         : glm::vec2(img.x + gap + text.x, std::max(img.y, text.y));
    size += glm::vec2(s.padding.horizontal(), s.padding.vertical());
    // A fixed size replaces the whole sum, padding included.
    if (s.fixedWidth > 0.0f) size.x = s.fixedWidth;
    if (s.fixedHeight > 0.0f) size.y = s.fixedHeight;
    return size;
}

float ContentLayout::measureHeight(const GuiStyle& s, const GuiContent& c, float width) {
    if (s.fixedHeight > 0.0f) return s.fixedHeight;
    const bool image = showsImage(s, c);
    const bool hasText = showsText(s, c);
    const float room = width - s.padding.horizontal();
    // Passing the picture's own height as the room lets only the width shrink it.
    const glm::vec2 img = image ? fitted(imageSize(c), {room, imageSize(c).y}) : glm::vec2(0.0f);
    const float gap = image && hasText && !c.text.empty() ? s.imageTextGap : 0.0f;
    const bool above = s.imagePosition == ImagePosition::ImageAbove;
    float textHeight = 0.0f;
    if (hasText) {
        // Follows the room spots() leaves: with width 200, horizontal padding 10, a picture 20
        // wide and a gap of 4, the text wraps at 166.
        const float wrap = textWrap(s, above ? room : room - img.x - gap);
        textHeight = TextLayout::cached(c.text, s.fontSize, s.bold, wrap).height();
    }
    const float content = above ? img.y + gap + textHeight : std::max(img.y, textHeight);
    return content + s.padding.vertical();
}

} // namespace platform
