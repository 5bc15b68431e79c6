/*
 * Draws sliders and scroll bars and turns presses and drags into a new value, which the caller
 * keeps and passes in again next time. Both work in the same order: the current value places the
 * thumb, a press stores where the thumb was grabbed, a held pointer is turned back into a value,
 * and the thumb is drawn at the result. The hot control and the grab offset live in GuiContext, so
 * a drag carries on from one pass to the next.
 */
#include "platform/gui/SliderControls.h"

#include "platform/gui/GuiContext.h"
#include "platform/gui/StyleDrawer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Shortest scroll bar thumb, so that very long content still leaves something to grab; a shorter
// track caps it.
constexpr float kMinThumb = 12.0f;

float along(glm::vec2 v, bool horizontal) {
    return horizontal ? v.x : v.y;
}
float length(const GuiRect& r, bool horizontal) {
    return horizontal ? r.width : r.height;
}
float startOf(const GuiRect& r, bool horizontal) {
    return horizontal ? r.x : r.y;
}

GuiRect thumbRect(const GuiRect& track, float offset, float size, bool horizontal) {
    return horizontal ? GuiRect{track.x + offset, track.y, size, track.height}
                      : GuiRect{track.x, track.y + offset, track.width, size};
}

// A thumb style without a fixed size gives a square thumb, as long as the track is thick. The
// thumb is never longer than the track.
float thumbSize(const GuiRect& rect, const GuiStyle& thumb, bool horizontal) {
    const float fixed = horizontal ? thumb.fixedWidth : thumb.fixedHeight;
    const float size = fixed > 0.0f ? fixed : (horizontal ? rect.height : rect.width);
    return std::clamp(size, 0.0f, length(rect, horizontal));
}

// Has to run after the drag code: the slider still takes a last position in the pass where the
// button goes up, and must be hot for that.
void finishDrag(GuiContext& gui, int id) {
    if (gui.pointer().up && gui.hotControl() == id) gui.setHotControl(0);
}

} // namespace

float SliderControls::slider(GuiContext& gui, const GuiRect& rect, float value, float start, float end,
                             const GuiStyle& sliderStyle, const GuiStyle& thumbStyle, bool horizontal) {
    const auto kind = horizontal ? GuiControlKind::HorizontalSlider : GuiControlKind::VerticalSlider;
    const ControlFrame f = gui.control(kind, rect, true);
    // Comes before the clamp, which can hand a NaN on.
    if (!std::isfinite(value)) value = start;
    const float lo = std::min(start, end), hi = std::max(start, end);
    value = std::clamp(value, lo, hi);
    const float thumb = thumbSize(f.placed, thumbStyle, horizontal);
    const float travel = std::max(length(f.placed, horizontal) - thumb, 0.0f);
    // Dividing by the signed range lets start be greater than end: from 10 to 0, a value of 7.5
    // gives t = 0.25. Equal ends would divide by zero, so the thumb then rests at the start.
    const float t = end != start ? (value - start) / (end - start) : 0.0f;
    GuiRect thumbAt = thumbRect(f.placed, t * travel, thumb, horizontal);
    const float pointer = along(gui.pointerInGui(), horizontal);
    if (gui.takePress(f)) {
        // A held slider takes the keyboard too: a text field being edited lets go, and drag
        // areas around it can tell that a control holds the pointer.
        gui.setKeyboardControl(f.id);
        gui.noteKeyboardClaim();
        const float thumbStart = startOf(thumbAt, horizontal);
        const bool onThumb = pointer >= thumbStart && pointer < thumbStart + thumb;
        // Keeping the pressed point stops the thumb from jumping when it is grabbed. On the bare
        // track half the thumb's size is used instead, which centres the thumb under the pointer.
        gui.sliderGrab() = glm::vec2(onThumb ? pointer - thumbStart : thumb * 0.5f);
    }
    float result = value;
    if (gui.hotControl() == f.id && (gui.pointer().held || gui.pointer().up) && gui.enabled()) {
        // With a track at 100 that is 120 long and a thumb of 20, travel is 100. Grabbed 5 into
        // the thumb with the pointer at 155, the offset is 50 and nt is 0.5, so a range of 0 to 10
        // gives 5.
        const float offset = pointer - gui.sliderGrab().x - startOf(f.placed, horizontal);
        const float nt = travel > 0.0f ? std::clamp(offset / travel, 0.0f, 1.0f) : 0.0f;
        result = start + nt * (end - start);
        thumbAt = thumbRect(f.placed, nt * travel, thumb, horizontal);
    }
    finishDrag(gui, f.id);
    // Compared with the clamped value, so an out of range input alone does not count as a change.
    if (result != value) gui.setChanged(true);
    GuiPainter& painter = gui.painter();
    StyleDrawer::drawBackground(painter, sliderStyle, f.placed, {f.hovered, false, false, false});
    StyleDrawer::drawBackground(painter, thumbStyle, thumbAt,
                                {f.hovered, gui.hotControl() == f.id, false, false});
    if (GuiRecord* r = gui.record(kind, f, rect, &sliderStyle, nullptr)) r->value = result;
    return result;
}

float SliderControls::scrollbar(GuiContext& gui, const GuiRect& rect, float position, float visible,
                                float total, const GuiStyle& bar, const GuiStyle& thumbStyle,
                                bool horizontal) {
    const ControlFrame f = gui.control(
        horizontal ? GuiControlKind::HorizontalSlider : GuiControlKind::VerticalSlider, rect, true);
    const float max = std::max(total - visible, 0.0f);
    const float track = length(f.placed, horizontal);
    // The thumb takes the visible share of the track: 50 visible of 200 on a track of 100 gives
    // 25. The lower bound is cut to the track's length because std::clamp needs its bounds in
    // order.
    const float thumb =
        total > 0.0f ? std::clamp(track * visible / total, std::min(kMinThumb, track), track) : track;
    const float travel = std::max(track - thumb, 0.0f);
    float pos = std::clamp(position, 0.0f, max);
    const float pointer = along(gui.pointerInGui(), horizontal);
    const float thumbStart = startOf(f.placed, horizontal) + (max > 0.0f ? pos / max * travel : 0.0f);
    if (gui.takePress(f)) {
        const bool onThumb = pointer >= thumbStart && pointer < thumbStart + thumb;
        // -1 marks a press beside the thumb. The held branch tests for it, so such a press moves
        // one page and does not drag until the thumb itself is pressed.
        gui.sliderGrab() = glm::vec2(onThumb ? pointer - thumbStart : -1.0f);
        // With 50 visible of 200, a press past the thumb moves from 0 to 50, and from 120 to 150,
        // the last position.
        if (!onThumb) pos = std::clamp(pos + (pointer < thumbStart ? -visible : visible), 0.0f, max);
    } else if (gui.hotControl() == f.id && gui.pointer().held && gui.sliderGrab().x >= 0.0f &&
               travel > 0.0f) {
        const float offset = pointer - gui.sliderGrab().x - startOf(f.placed, horizontal);
        pos = std::clamp(offset / travel, 0.0f, 1.0f) * max;
    }
    finishDrag(gui, f.id);
    GuiPainter& painter = gui.painter();
    StyleDrawer::drawBackground(painter, bar, f.placed, {f.hovered, false, false, false});
    // pos may have changed since thumbStart was worked out, so the thumb is placed again, this
    // time relative to the track.
    const float drawnStart = max > 0.0f ? pos / max * travel : 0.0f;
    StyleDrawer::drawBackground(painter, thumbStyle, thumbRect(f.placed, drawnStart, thumb, horizontal),
                                {f.hovered, gui.hotControl() == f.id, false, false});
    return pos;
}

} // namespace platform
