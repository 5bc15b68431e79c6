/*
 * Draws rectangles, outlines, pictures, lines and text as ImGui vertices. setState stores the
 * list, matrix, clip and tint and derives the screen clip and the inverse matrix. Each drawing
 * call then runs begin, which may turn it down, adds vertices in GUI coordinates, and runs end,
 * which moves just those vertices to the screen. begin and end share state_ and pushedClip_, so
 * they come in pairs, never nested, with no setState between them.
 */
#include "platform/gui/GuiPainter.h"

#include "platform/gfx/Texture.h"
#include "platform/gui/FontBank.h"
#include "platform/gui/TextLayout.h"

#include <imgui.h>

#include <cmath>

namespace platform {
namespace {

ImU32 pack(Color c) {
    const Color32 b = toColor32(c);
    return IM_COL32(b.r, b.g, b.b, b.a);
}

ImVec2 im(glm::vec2 v) {
    return {v.x, v.y};
}
// ImGui's texture id carries no const, so it is dropped for the trip; GuiRenderer casts the id
// back to a const Texture pointer.
ImTextureID textureId(const Texture& t) {
    return const_cast<Texture*>(&t);
}

} // namespace

void GuiPainter::setState(const PaintState& state) {
    // Most controls of a pass share the matrix and the clip of the one before.
    const bool sameMapping = mapped_ && state.clip == state_.clip && state.transform == state_.transform;
    // Stored even when the mapping is reused, because the list and the tint may have changed.
    state_ = state;
    if (sameMapping) return;
    screenClip_ = state.transform.bounds(state.clip);
    inverse_ = state.transform.inverse();
    mapped_ = true;
}

// Compares screen bounds, so a rotated rectangle can pass although only its bounding box meets the
// clip. Touching edges count as visible, but a clip without area hides everything.
bool GuiPainter::visible(const GuiRect& r) const {
    const GuiRect s = state_.transform.bounds(r);
    return s.x <= screenClip_.xMax() && screenClip_.x <= s.xMax() && s.y <= screenClip_.yMax() &&
           screenClip_.y <= s.yMax() && screenClip_.width > 0.0f && screenClip_.height > 0.0f;
}

// On false neither output is written and no clip is pushed, so the caller must return without
// calling end.
bool GuiPainter::begin(const GuiRect& bounds, Color c, unsigned& color, int& firstVertex) {
    const Color tinted = c * state_.tint;
    if (!state_.list || tinted.a <= 0.0f || !visible(bounds)) return false;
    color = pack(tinted);
    // Pushed only when it differs from the list's: the commands come out the same either way.
    const ImVec4 clip(screenClip_.x, screenClip_.y, screenClip_.xMax(), screenClip_.yMax());
    const ImVec4& current = state_.list->_CmdHeader.ClipRect;
    // Remembered for end, which must pop exactly what was pushed here. PushClipRect replaces the
    // list's clip instead of intersecting with it, so screenClip_ has to be the full clip already.
    pushedClip_ = !(clip.x == current.x && clip.y == current.y && clip.z == current.z && clip.w == current.w);
    if (pushedClip_) state_.list->PushClipRect(ImVec2(clip.x, clip.y), ImVec2(clip.z, clip.w));
    // An index, not a pointer: the buffer may move as the shape adds vertices.
    firstVertex = state_.list->VtxBuffer.Size;
    return true;
}

void GuiPainter::end(int firstVertex) {
    ImDrawList& dl = *state_.list;
    // The clip was pushed in screen coordinates already, so only the vertices go through the
    // matrix.
    if (!state_.transform.identity()) {
        for (int i = firstVertex; i < dl.VtxBuffer.Size; ++i) {
            ImDrawVert& v = dl.VtxBuffer[i];
            const glm::vec2 p = state_.transform.apply({v.pos.x, v.pos.y});
            v.pos = ImVec2(p.x, p.y);
        }
    }
    if (pushedClip_) dl.PopClipRect();
}

void GuiPainter::fillRect(const GuiRect& r, Color c, float radius) {
    unsigned col = 0;
    int first = 0;
    if (r.empty() || !begin(r, c, col, first)) return;
    state_.list->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.xMax(), r.yMax()), col, radius);
    end(first);
}

void GuiPainter::strokeRect(const GuiRect& r, Color c, float width, float radius) {
    unsigned col = 0;
    int first = 0;
    if (r.empty() || width <= 0.0f || !begin(r, c, col, first)) return;
    // Moves the outline inwards by half its width so that the stroke stays within r: with x 10,
    // width 100 and a stroke of 2, the x values passed on are 11 and 109.
    const float h = width * 0.5f;
    state_.list->AddRect(ImVec2(r.x + h, r.y + h), ImVec2(r.xMax() - h, r.yMax() - h), col, radius, 0, width);
    end(first);
}

void GuiPainter::image(const Texture& t, const GuiRect& r, const GuiRect& uv, Color c) {
    unsigned col = 0;
    int first = 0;
    if (r.empty() || t.width() == 0 || !begin(r, c, col, first)) return;
    // Texture rows count from the bottom: the top edge takes the upper v.
    state_.list->AddImage(textureId(t), ImVec2(r.x, r.y), ImVec2(r.xMax(), r.yMax()), ImVec2(uv.x, uv.yMax()),
                          ImVec2(uv.xMax(), uv.y), col);
    end(first);
}

void GuiPainter::segment(glm::vec2 a, glm::vec2 b, Color c, float width) {
    unsigned col = 0;
    int first = 0;
    // The stroke reaches past the box of its end points, so the box is padded: (10, 20) to (50,
    // 20) at width 2 is tested as y 18 to 22.
    const GuiRect bounds = GuiRect::fromMinMax(glm::min(a, b) - width, glm::max(a, b) + width);
    if (!begin(bounds, c, col, first)) return;
    state_.list->AddLine(im(a), im(b), col, width);
    end(first);
}

// Rounds the origin to a whole screen pixel, then maps it back because end applies the matrix
// again. At scale 1.5, x 11 lands on 16.5, rounds to 17 and returns as about 11.33.
glm::vec2 GuiPainter::snapped(glm::vec2 origin) const {
    if (!state_.transform.axisAligned()) return origin;
    const glm::vec2 s = state_.transform.apply(origin);
    return inverse_.apply({std::round(s.x), std::round(s.y)});
}

void GuiPainter::textLine(const TextBlock& block, std::size_t line, glm::vec2 origin, Color c) {
    if (line >= block.lines.size()) return;
    textRun(block, block.lines[line].begin, block.lines[line].end, origin, c);
}

void GuiPainter::textRun(const TextBlock& b, std::size_t from, std::size_t to, glm::vec2 origin, Color c) {
    unsigned col = 0;
    int first = 0;
    to = std::min(to, b.text.size());
    if (from >= to) return;
    float width = 0.0f;
    for (std::size_t i = from; i < to; ++i)
        width += b.advance(i);
    // The width is at least 1, so a run whose advances add up to zero still has an area to test.
    if (!begin({origin.x, origin.y, std::max(width, 1.0f), b.lineHeight()}, c, col, first)) return;
    // The font is asked for at its size on the screen, and k brings its metrics back to GUI units.
    // For size 14 at scale 2 that is 28; a font of that size gives k 0.5, which the matrix doubles
    // again.
    const ImFont* font = fonts_.rasterFont(b.bold, b.fontSize * state_.transform.scaleFactor());
    const float k = b.fontSize / font->FontSize;
    glm::vec2 pen = snapped(origin);
    ImDrawList& dl = *state_.list;
    for (std::size_t i = from; i < to; ++i) {
        const char32_t ch = b.text[i];
        const float advance = b.advance(i);
        // Control characters draw nothing but still advance the pen. Code points above 0xFFFF
        // become the replacement character, as they may not fit ImWchar.
        const ImFontGlyph* g =
            ch >= 0x20 ? font->FindGlyph(static_cast<ImWchar>(ch > 0xFFFF ? 0xFFFD : ch)) : nullptr;
        if (g && g->Visible) {
            const glm::vec2 p0{pen.x + g->X0 * k, pen.y + g->Y0 * k},
                p1{pen.x + g->X1 * k, pen.y + g->Y1 * k};
            // One quad: six indices, four vertices. It uses the list's current texture, which must
            // be the glyph atlas by now.
            dl.PrimReserve(6, 4);
            dl.PrimRectUV(im(p0), im(p1), ImVec2(g->U0, g->V0), ImVec2(g->U1, g->V1), col);
            growTextBounds(p0, p1);
        }
        pen.x += advance;
    }
    end(first);
}

void GuiPainter::growTextBounds(glm::vec2 a, glm::vec2 b) {
    // The first glyph replaces the stored corners; merging with them would stretch the bounds to
    // old or zero values.
    if (!hasTextBounds_) {
        textMin_ = a;
        textMax_ = b;
        hasTextBounds_ = true;
        return;
    }
    textMin_ = glm::min(textMin_, a);
    textMax_ = glm::max(textMax_, b);
}

GuiRect GuiPainter::takeTextBounds() {
    const GuiRect r = hasTextBounds_ ? GuiRect::fromMinMax(textMin_, textMax_) : GuiRect{};
    hasTextBounds_ = false;
    return r;
}

} // namespace platform
