/*
 * Paints a style in layers, fill, border, image and then text, with the colours stateFor picks for
 * the control's state. draw runs both halves, while callers without content can use drawBackground
 * alone. The painter's clip is narrowed just around the content and put back afterwards, so the
 * caller finds its own state again.
 */
#include "platform/gui/StyleDrawer.h"

#include "platform/gui/ContentLayout.h"
#include "platform/gui/GuiPainter.h"

namespace platform {

void StyleDrawer::draw(GuiPainter& painter, const GuiStyle& style, const GuiRect& rect,
                       const GuiContent& content, const GuiDrawState& state) {
    // Clipped away whole: no layout to do (text that overflows its rectangle may still show).
    if (style.clipping == TextClipping::Clip && !painter.visible(rect)) return;
    drawBackground(painter, style, rect, state);
    drawContent(painter, style, rect, content, state);
}

void StyleDrawer::drawBackground(GuiPainter& painter, const GuiStyle& style, const GuiRect& rect,
                                 const GuiDrawState& state) {
    const GuiStyleState& s = style.stateFor(state);
    // A fully transparent colour costs no paint call.
    if (s.background.a > 0.0f) painter.fillRect(rect, s.background, style.cornerRadius);
    if (s.border.a > 0.0f && style.borderWidth > 0.0f)
        painter.strokeRect(rect, s.border, style.borderWidth, style.cornerRadius);
}

void StyleDrawer::drawContent(GuiPainter& painter, const GuiStyle& style, const GuiRect& rect,
                              const GuiContent& content, const GuiDrawState& state) {
    if (content.text.empty() && !content.image) return;
    // Repeats the test in draw because drawContent can also be called on its own.
    if (style.clipping == TextClipping::Clip && !painter.visible(rect)) return;
    const GuiStyleState& s = style.stateFor(state);
    const CachedPlacement p = ContentLayout::placeCached(style, content, rect);
    const PaintState saved = painter.state();
    if (style.clipping == TextClipping::Clip) {
        PaintState clipped = saved;
        // Intersected with the clip in force, so a control partly outside its scroll view does not
        // paint its content beyond that view.
        clipped.clip = GuiRect::intersection(saved.clip, rect);
        painter.setState(clipped);
    }
    if (p.hasImage) painter.image(*content.image, p.image, {0.0f, 0.0f, 1.0f, 1.0f}, Color(1.0f));
    if (p.text)
        for (std::size_t i = 0; i < p.text->lines.size(); ++i)
            painter.textLine(*p.text, i, p.lineOrigin(i), s.text);
    if (style.clipping == TextClipping::Clip) painter.setState(saved);
}

} // namespace platform
