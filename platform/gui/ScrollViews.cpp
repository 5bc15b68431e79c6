/*
 * Opens and closes scroll views and groups, which share one stack of open scopes and one stack of
 * clips. A scroll view first settles which bars show, then its position through clamp, wheel and
 * bars, and only then pushes the clip and offset for its content. Each begin pushes one scope and
 * one clip; close pops both, provided the innermost scope is of the matching kind.
 */
#include "platform/gui/ScrollViews.h"

#include "platform/base/Log.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/SliderControls.h"
#include "platform/gui/StyleDrawer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

float barSize(float fixed) {
    return fixed > 0.0f ? fixed : ScrollViews::kDefaultBar;
}

// A NaN can pass through a clamp, so a coordinate that is not finite becomes 0 first.
glm::vec2 finite(glm::vec2 v) {
    return {std::isfinite(v.x) ? v.x : 0.0f, std::isfinite(v.y) ? v.y : 0.0f};
}

} // namespace

glm::vec2 ScrollViews::begin(GuiContext& gui, const GuiRect& position, glm::vec2 scroll, const GuiRect& view,
                             bool alwaysH, bool alwaysV, const GuiStyle& hBar, const GuiStyle& vBar,
                             const GuiStyle& background) {
    const ControlFrame f = gui.control(GuiControlKind::ScrollViewBegin, position, false);
    const float vw = barSize(vBar.fixedWidth), hh = barSize(hBar.fixedHeight);
    // Each bar takes room from the other axis, so one can force the other. With a 100 x 100
    // position and 15 unit bars, content of 90 x 120 needs the vertical bar; that leaves a width
    // of 85, so the horizontal bar is needed too.
    bool needV = alwaysV || view.height > position.height;
    const bool needH = alwaysH || view.width > position.width - (needV ? vw : 0.0f);
    // The reverse case, such as content of 120 x 90. needH is already true here, so it needs no
    // second look.
    if (needH && !needV && view.height > position.height - hh) needV = true;
    const GuiRect inner{position.x, position.y, std::max(position.width - (needV ? vw : 0.0f), 0.0f),
                        std::max(position.height - (needH ? hh : 0.0f), 0.0f)};
    const glm::vec2 max{std::max(view.width - inner.width, 0.0f), std::max(view.height - inner.height, 0.0f)};
    glm::vec2 s = glm::clamp(finite(scroll), glm::vec2(0.0f), max);
    const glm::vec2 wheel = gui.pointer().wheel;
    // Positive wheel.y lowers the position and positive wheel.x raises it: one notch from 100
    // gives 60 in y and 140 in x, if the content reaches that far.
    if (gui.wheelTargetY() == f.id && wheel.y != 0.0f)
        s.y = std::clamp(s.y - wheel.y * kWheelStep, 0.0f, max.y);
    if (gui.wheelTargetX() == f.id && wheel.x != 0.0f)
        s.x = std::clamp(s.x + wheel.x * kWheelStep, 0.0f, max.x);
    StyleDrawer::drawBackground(gui.painter(), background, f.placed, {});
    const GuiSkin& skin = gui.skin();
    // The bars run after the wheel, so a drag has the last word on the position.
    if (needV)
        s.y = SliderControls::scrollbar(gui, {position.xMax() - vw, position.y, vw, inner.height}, s.y,
                                        inner.height, view.height, vBar, skin.verticalScrollbarThumb, false);
    if (needH)
        s.x = SliderControls::scrollbar(gui, {position.x, position.yMax() - hh, inner.width, hh}, s.x,
                                        inner.width, view.width, hBar, skin.horizontalScrollbarThumb, true);
    const GuiRect innerPlaced = gui.clips().toGui(inner);
    // An axis is flagged only when it has room to move, so a topmostAt query for that axis passes
    // over a view whose content fits.
    const uint8_t flags = (max.x > 0.0f ? HitList::ScrollsX : 0) | (max.y > 0.0f ? HitList::ScrollsY : 0);
    gui.scrollViews().add(f.id, gui.currentWindow(), gui.shapeOf(innerPlaced), flags);
    if (GuiRecord* r = gui.record(GuiControlKind::ScrollViewBegin, f, position, &background, nullptr))
        r->scroll = s;
    // Must use the final s. With the viewport at y 100, the view at y 0 and s.y = 30 the origin is
    // 70, which puts content at y 30 on the top edge.
    gui.clips().push(innerPlaced, f.placed.position() - s - view.position());
    gui.openScopes().push_back(GuiControlKind::ScrollViewBegin);
    return s;
}

// Checks before popping, so an unmatched end changes neither stack and the scopes around it stay
// open.
bool ScrollViews::close(GuiContext& gui, GuiControlKind opened, GuiControlKind closing) {
    auto& scopes = gui.openScopes();
    if (scopes.empty() || scopes.back() != opened) {
        Log::error(std::string("GUI: ") + guiControlKindName(closing) + " without its begin (ignored)");
        return false;
    }
    scopes.pop_back();
    gui.clips().pop();
    return true;
}

void ScrollViews::end(GuiContext& gui) {
    if (!close(gui, GuiControlKind::ScrollViewBegin, GuiControlKind::ScrollViewEnd)) return;
    ControlFrame f;
    gui.record(GuiControlKind::ScrollViewEnd, f, {}, nullptr, nullptr);
}

void ScrollViews::beginGroup(GuiContext& gui, const GuiRect& rect, const GuiContent& content,
                             const GuiStyle* style) {
    const ControlFrame f = gui.control(GuiControlKind::GroupBegin, rect, false, &content);
    if (style) StyleDrawer::draw(gui.painter(), *style, f.placed, content, {});
    gui.record(GuiControlKind::GroupBegin, f, rect, style, &content);
    // Pushed after the style is drawn, so the group's own clip and offset apply just to what
    // follows.
    gui.clips().push(f.placed, f.placed.position());
    gui.openScopes().push_back(GuiControlKind::GroupBegin);
}

void ScrollViews::endGroup(GuiContext& gui) {
    if (!close(gui, GuiControlKind::GroupBegin, GuiControlKind::GroupEnd)) return;
    ControlFrame f;
    gui.record(GuiControlKind::GroupEnd, f, {}, nullptr, nullptr);
}

} // namespace platform
