/*
 * Runs one text field for a frame: takes the press or drag that places the caret, applies the
 * keyboard events, draws, and returns the text. The editor, its owner id, the last text and the
 * scroll live in GuiContext and are shared between fields, so syncEditor has to load this field's
 * text before the editor is read. Hit testing and drawing both go through place, which lays the
 * text out and scrolls to the caret. The final layout comes after pointer and keyboard, as both
 * can move the caret.
 */
#include "platform/gui/TextControls.h"

#include "platform/gui/ContentLayout.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/StyleDrawer.h"
#include "platform/gui/Utf8.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

const Color kSelection{0.30f, 0.55f, 0.95f, 0.45f};

// The masked text has as many code points as the real one, so caret and selection indexes fit
// both: "abc" with mask '*' is laid out as "***".
std::u32string displayed(const std::u32string& text, char32_t mask) {
    return mask ? std::u32string(text.size(), mask) : text;
}

// Without wrapping, long single-line text runs on and can be scrolled. The style's own clipping is
// set aside because draw clips to the field's rectangle.
GuiStyle layoutStyle(const GuiStyle& style, const TextFieldKind& kind) {
    GuiStyle s = style;
    if (!kind.multiline) s.wordWrap = false;
    s.clipping = TextClipping::Overflow;
    return s;
}

// Home, End, Up and Down move by the lines on the screen.
bool navigate(TextEditState& ed, const TextBlock& block, Key key, bool shift, bool ctrl, bool multiline) {
    const std::size_t line = block.lineOf(ed.cursor());
    switch (key) {
    case Key::Home:
        ed.setCursor(ctrl || !multiline ? 0 : block.lines[line].begin, shift);
        return true;
    case Key::End:
        ed.setCursor(ctrl || !multiline ? ed.text().size() : block.lines[line].end, shift);
        return true;
    case Key::Up:
    case Key::Down: {
        if (!multiline) {
            ed.setCursor(key == Key::Up ? 0 : ed.text().size(), shift);
            return true;
        }
        const float x = block.caretX(line, ed.cursor());
        if (key == Key::Up && line == 0)
            ed.setCursor(0, shift);
        else if (key == Key::Down && line + 1 >= block.lines.size())
            ed.setCursor(ed.text().size(), shift);
        else
            ed.setCursor(block.indexAt(key == Key::Up ? line - 1 : line + 1, x), shift);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

// A new owner loads its text with the caret at the end and no scroll; reset alone would carry over
// the previous owner's caret. If the owner's incoming text differs from the last known one, it is
// reloaded and the caret kept, clamped to the new length. Otherwise nothing is touched, so the
// selection survives between frames. A caller that drops the returned text gets its own text back
// in the editor on the next call.
void TextControls::syncEditor(GuiContext& gui, int id, std::string_view text, const TextFieldKind& kind) {
    TextEditState& ed = gui.editor();
    if (gui.editorOwner() != id) {
        ed.reset(utf8ToCodePoints(text), kind.multiline, kind.maxLength, kind.mask != 0);
        ed.setCursor(ed.text().size(), false);
        gui.setEditorOwner(id);
        gui.editorLastText() = std::string(text);
        gui.editorScroll() = {0.0f, 0.0f};
    } else if (gui.editorLastText() != text) {
        ed.reset(utf8ToCodePoints(text), kind.multiline, kind.maxLength, kind.mask != 0);
        gui.editorLastText() = std::string(text);
    }
}

ContentPlacement TextControls::place(GuiContext& gui, const GuiStyle& style, const GuiRect& placed,
                                     std::u32string display, const TextFieldKind& kind, bool editing) {
    const GuiStyle s = layoutStyle(style, kind);
    ContentPlacement p = ContentLayout::place(s, GuiContent(codePointsToUtf8(display)), placed);
    if (!p.hasText) {
        // Empty text: one empty line where text would start, so the caret has a place.
        GuiContent probe(" ");
        ContentPlacement q = ContentLayout::place(s, probe, placed);
        p.text = TextLayout::layout(std::u32string(), s.fontSize, s.bold, 0.0f);
        p.lineOrigins = {q.lineOrigins.empty() ? placed.position() : q.lineOrigins[0]};
        if (s.alignment == TextAnchor::UpperCenter || s.alignment == TextAnchor::MiddleCenter ||
            s.alignment == TextAnchor::LowerCenter)
            p.lineOrigins[0].x += TextLayout::advance(U' ', s.fontSize, s.bold) * 0.5f;
        p.hasText = true;
    }
    if (!editing) return p;
    // Keep the caret inside the content rectangle.
    const GuiRect area = style.padding.shrink(placed);
    TextEditState& ed = gui.editor();
    glm::vec2& scroll = gui.editorScroll();
    // Moves the stored scroll just far enough to show the caret. With a content area from x 10 to
    // 210, scroll 0 and the caret at 250, scroll.x becomes 41: the caret lands at 209 and its
    // width of 1 still fits. Left and top are tested last, so they win in an area too small for
    // both.
    const std::size_t line = p.text.lineOf(ed.cursor());
    const glm::vec2 caret = p.lineOrigins[line] + glm::vec2(p.text.caretX(line, ed.cursor()), 0.0f);
    if (caret.x - scroll.x > area.xMax() - 1.0f) scroll.x = caret.x - area.xMax() + 1.0f;
    if (caret.x - scroll.x < area.x) scroll.x = caret.x - area.x;
    if (caret.y + p.text.lineHeight() - scroll.y > area.yMax())
        scroll.y = caret.y + p.text.lineHeight() - area.yMax();
    if (caret.y - scroll.y < area.y) scroll.y = caret.y - area.y;
    scroll = glm::max(scroll, glm::vec2(0.0f));
    for (auto& o : p.lineOrigins)
        o -= scroll;
    return p;
}

std::size_t TextControls::indexAt(const ContentPlacement& p, glm::vec2 point) {
    const float lh = p.text.lineHeight();
    const float row = std::floor((point.y - p.lineOrigins[0].y) / lh);
    const auto line =
        static_cast<std::size_t>(std::clamp(row, 0.0f, static_cast<float>(p.text.lines.size() - 1)));
    return p.text.indexAt(line, point.x - p.lineOrigins[line].x);
}

void TextControls::applyKeyboard(GuiContext& gui, const GuiStyle& style, const GuiRect& placed,
                                 const TextFieldKind& kind) {
    TextEditState& ed = gui.editor();
    const bool shift = Input::shift(), ctrl = Input::ctrl();
    for (const KeyboardEvent& e : Input::keyboardEvents()) {
        if (e.kind == KeyboardEvent::Kind::Text) {
            // With Ctrl down, text events are dropped so that a shortcut does not also type its
            // letter.
            if (!ctrl) ed.insertText(e.text);
        } else if (e.kind == KeyboardEvent::Kind::KeyDown) {
            const GuiStyle s = layoutStyle(style, kind);
            const float wrap = s.wordWrap ? s.padding.shrink(placed).width : 0.0f;
            // Laid out again for each key press, because an earlier event of the same frame may
            // have changed the text and its lines.
            const TextBlock block =
                TextLayout::layout(displayed(ed.text(), kind.mask), s.fontSize, s.bold, wrap);
            if (!navigate(ed, block, e.key, shift, ctrl, kind.multiline)) ed.applyKey(e.key, shift, ctrl);
        }
    }
}

std::string TextControls::field(GuiContext& gui, const GuiRect& rect, std::string_view text,
                                const GuiStyle& style, const TextFieldKind& kind) {
    const ControlFrame f = gui.control(kind.kind, rect, true);
    PointerPass& ptr = gui.pointer();
    if (gui.takePress(f)) {
        gui.setKeyboardControl(f.id);
        gui.noteKeyboardClaim();
        // Must come before the hit test: until then the editor may hold another field's text,
        // which place would measure against.
        syncEditor(gui, f.id, text, kind);
        const ContentPlacement p =
            place(gui, style, f.placed, displayed(gui.editor().text(), kind.mask), kind, true);
        gui.editor().setCursor(indexAt(p, gui.pointerInGui()), Input::shift());
    } else if (gui.hotControl() == f.id && (ptr.held || ptr.up)) {
        // The release frame is included so that the last movement of a drag still extends the
        // selection.
        const ContentPlacement p =
            place(gui, style, f.placed, displayed(gui.editor().text(), kind.mask), kind, true);
        gui.editor().setCursor(indexAt(p, gui.pointerInGui()), true);
    }
    if (ptr.up && gui.hotControl() == f.id) gui.setHotControl(0);
    const bool editing = gui.keyboardControl() == f.id && gui.enabled();
    std::string result(text);
    if (editing) {
        syncEditor(gui, f.id, text, kind);
        applyKeyboard(gui, style, f.placed, kind);
        result = gui.editor().utf8();
        // Lets syncEditor recognise the text when the caller passes it back, instead of reloading
        // it.
        gui.editorLastText() = result;
    }
    // Can be true without a key press: with maxLength 4, "abcdef" comes back as "abcd" as soon as
    // the field is edited.
    if (result != text) gui.setChanged(true);
    const std::u32string shown = displayed(editing ? gui.editor().text() : utf8ToCodePoints(text), kind.mask);
    const ContentPlacement p = place(gui, style, f.placed, shown, kind, editing);
    draw(gui, f, style, p, editing);
    const GuiRect drawn = gui.painter().takeTextBounds();
    if (GuiRecord* r = gui.record(kind.kind, f, rect, &style, nullptr)) {
        r->caption = codePointsToUtf8(shown);
        r->text = kind.mask ? r->caption : result;
        r->textBounds = drawn;
    }
    return result;
}

void TextControls::draw(GuiContext& gui, const ControlFrame& f, const GuiStyle& style,
                        const ContentPlacement& p, bool editing) {
    GuiPainter& painter = gui.painter();
    const GuiDrawState state{f.hovered, false, false, editing};
    StyleDrawer::drawBackground(painter, style, f.placed, state);
    PaintState clipped = painter.state();
    clipped.clip = GuiRect::intersection(clipped.clip, f.placed);
    painter.setState(clipped);
    const TextBlock& b = p.text;
    const float lh = b.lineHeight();
    if (editing && gui.editor().hasSelection()) {
        const std::size_t s0 = gui.editor().selectionBegin(), s1 = gui.editor().selectionEnd();
        for (std::size_t l = b.lineOf(s0); l <= b.lineOf(s1) && l < b.lines.size(); ++l) {
            const float x0 = l == b.lineOf(s0) ? b.caretX(l, s0) : 0.0f;
            // A line the selection runs past gets a quarter of the line height extra, so a
            // selected empty line shows too: 5 wide at height 20.
            const float x1 = l == b.lineOf(s1) ? b.caretX(l, s1) : b.caretX(l, b.lines[l].next) + lh * 0.25f;
            painter.fillRect({p.lineOrigins[l].x + x0, p.lineOrigins[l].y, x1 - x0, lh}, kSelection);
        }
    }
    const Color text = style.stateFor(state).text;
    for (std::size_t i = 0; i < b.lines.size(); ++i)
        painter.textLine(b, i, p.lineOrigins[i], text);
    if (editing) {
        const std::size_t line = b.lineOf(gui.editor().cursor());
        const glm::vec2 at =
            p.lineOrigins[line] + glm::vec2(std::round(b.caretX(line, gui.editor().cursor())), 0.0f);
        painter.fillRect({at.x, at.y, 1.0f, lh}, text);
    }
}

} // namespace platform
