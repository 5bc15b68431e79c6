/*
 * Draws controls and reads their input in one call, keeping no state of its own. gui.control()
 * gives each one its frame (id, placed rectangle, hover). For the clickable ones press() then
 * turns the pointer into clicked and held, and the drawing that follows already shows that
 * outcome. Between passes a press lives only in the context, as the hot control's id. gui.record()
 * may return no record, so no result depends on it.
 */
#include "platform/gui/ButtonControls.h"

#include "platform/gfx/Texture.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/StyleDrawer.h"

namespace platform {
namespace {

// The part of the texture shown and where, for each scale mode.
void placeTexture(ScaleMode mode, float aspect, GuiRect& rect, GuiRect& uv) {
    uv = {0.0f, 0.0f, 1.0f, 1.0f};
    // A flat rectangle or a shape of 0 or less is left stretched, which keeps the divisions below
    // off zero.
    if (mode == ScaleMode::StretchToFill || rect.height <= 0.0f || aspect <= 0.0f) return;
    const float rectAspect = rect.width / rect.height;
    // Shrinks the rectangle and centres it: a square texture in 200 x 100 gets w = 100 and moves
    // right by 50.
    if (mode == ScaleMode::ScaleToFit) {
        if (rectAspect > aspect) {
            const float w = rect.height * aspect;
            rect = {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
        } else {
            const float h = rect.width / aspect;
            rect = {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
        }
        return;
    }
    // Fills the rectangle and trims the texture instead: a square one in 200 x 100 has h = 1 / 2,
    // so uv shows the middle half of its height, from 0.25 to 0.75.
    if (rectAspect > aspect) {
        const float h = aspect / rectAspect;
        uv = {0.0f, (1.0f - h) * 0.5f, 1.0f, h};
    } else {
        const float w = rectAspect / aspect;
        uv = {(1.0f - w) * 0.5f, 0.0f, w, 1.0f};
    }
}

} // namespace

// With `upFirst` the release ends an earlier press and must be settled before takePress() can take
// a new one. Otherwise it is settled afterwards, so a press and release within one pass still make
// a click.
ButtonControls::Press ButtonControls::press(GuiContext& gui, const ControlFrame& f) {
    Press p;
    PointerPass& ptr = gui.pointer();
    auto release = [&] {
        if (ptr.up && gui.hotControl() == f.id) {
            gui.setHotControl(0);
            // Letting go ends the hold wherever the pointer is, but clicks only over an enabled
            // control.
            p.clicked = f.inside && gui.enabled();
        }
    };
    if (ptr.upFirst) release();
    gui.takePress(f);
    if (!ptr.upFirst) release();
    p.held = gui.hotControl() == f.id && ptr.held;
    return p;
}

bool ButtonControls::button(GuiContext& gui, const GuiRect& rect, const GuiContent& content,
                            const GuiStyle& style) {
    const ControlFrame f = gui.control(GuiControlKind::Button, rect, true, &content);
    const Press p = press(gui, f);
    GuiPainter& painter = gui.painter();
    StyleDrawer::draw(painter, style, f.placed, content, {f.hovered, p.held, false, false});
    const GuiRect drawn = painter.takeTextBounds();
    if (GuiRecord* r = gui.record(GuiControlKind::Button, f, rect, &style, &content)) {
        r->pressed = p.clicked;
        r->textBounds = drawn;
    }
    return p.clicked;
}

bool ButtonControls::repeatButton(GuiContext& gui, const GuiRect& rect, const GuiContent& content,
                                  const GuiStyle& style) {
    const ControlFrame f = gui.control(GuiControlKind::RepeatButton, rect, true, &content);
    const Press p = press(gui, f);
    // Sliding off stops the firing but not the hold, so coming back with the pointer still down
    // fires again.
    const bool firing = p.held && f.inside && gui.enabled();
    GuiPainter& painter = gui.painter();
    StyleDrawer::draw(painter, style, f.placed, content, {f.hovered, p.held, false, false});
    const GuiRect drawn = painter.takeTextBounds();
    if (GuiRecord* r = gui.record(GuiControlKind::RepeatButton, f, rect, &style, &content)) {
        r->pressed = firing;
        r->textBounds = drawn;
    }
    return firing;
}

bool ButtonControls::toggle(GuiContext& gui, const GuiRect& rect, bool value, const GuiContent& content,
                            const GuiStyle& style) {
    const ControlFrame f = gui.control(GuiControlKind::Toggle, rect, true, &content);
    const Press p = press(gui, f);
    // The caller must keep the returned value and pass it in next time.
    const bool result = p.clicked ? !value : value;
    if (result != value) gui.setChanged(true);
    GuiPainter& painter = gui.painter();
    StyleDrawer::draw(painter, style, f.placed, content, {f.hovered, p.held, result, false});
    const GuiRect drawn = painter.takeTextBounds();
    if (GuiRecord* r = gui.record(GuiControlKind::Toggle, f, rect, &style, &content)) {
        r->pressed = result;
        r->textBounds = drawn;
    }
    return result;
}

void ButtonControls::passive(GuiContext& gui, GuiControlKind kind, const GuiRect& rect,
                             const GuiContent& content, const GuiStyle& style) {
    // These controls skip press(), so they never react to a click here.
    const ControlFrame f = gui.control(kind, rect, false, &content);
    GuiPainter& painter = gui.painter();
    StyleDrawer::draw(painter, style, f.placed, content, {f.inside && gui.enabled(), false, false, false});
    const GuiRect drawn = painter.takeTextBounds();
    if (GuiRecord* r = gui.record(kind, f, rect, &style, &content)) r->textBounds = drawn;
}

void ButtonControls::label(GuiContext& gui, const GuiRect& rect, const GuiContent& content,
                           const GuiStyle& style) {
    passive(gui, GuiControlKind::Label, rect, content, style);
}

void ButtonControls::box(GuiContext& gui, const GuiRect& rect, const GuiContent& content,
                         const GuiStyle& style) {
    passive(gui, GuiControlKind::Box, rect, content, style);
}

void ButtonControls::texture(GuiContext& gui, const GuiRect& rect, const Texture* texture, ScaleMode mode,
                             float aspect) {
    const GuiContent content(texture);
    const ControlFrame f = gui.control(GuiControlKind::Texture, rect, false);
    GuiRect where = f.placed, uv{0.0f, 0.0f, 1.0f, 1.0f};
    // Without a texture nothing is drawn, but the record below still gets the whole placed
    // rectangle and the full uv.
    if (texture && texture->width() > 0 && texture->height() > 0) {
        const float shape =
            aspect > 0.0f ? aspect
                          : static_cast<float>(texture->width()) / static_cast<float>(texture->height());
        placeTexture(mode, shape, where, uv);
        gui.painter().image(*texture, where, uv, Color(1.0f));
    }
    if (GuiRecord* r = gui.record(GuiControlKind::Texture, f, rect, nullptr, &content)) {
        r->scaleMode = mode;
        r->imageRect = where;
        r->imageUv = uv;
    }
}

} // namespace platform
