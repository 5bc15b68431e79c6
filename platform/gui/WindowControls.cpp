/*
 * Draws a window and runs its contents between entering and leaving it in the GuiContext, and lets
 * those contents drag it. The two methods meet only in the context: dragWindow stores a position
 * under the window's id, and window() reads it back once the contents have run.
 */
#include "platform/gui/WindowControls.h"

#include "platform/base/Log.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/StyleDrawer.h"

#include <cmath>

namespace platform {
namespace {

// Keeps bad numbers out of the layout: {NaN, 5, -3, 10} becomes {0, 5, 0, 10}.
GuiRect finite(GuiRect r) {
    auto f = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    return {f(r.x), f(r.y), std::max(f(r.width), 0.0f), std::max(f(r.height), 0.0f)};
}

} // namespace

GuiRect WindowControls::window(GuiContext& gui, int id, const GuiRect& given,
                               const std::function<void(int)>& contents, const GuiContent& title,
                               const GuiStyle& style) {
    const GuiRect rect = finite(given);
    // Windows stand apart from groups: their rectangle is in GUI coordinates.
    auto scope = gui.enterWindow(id, rect);
    ControlFrame f;
    f.id = id;
    f.placed = rect;
    StyleDrawer::draw(gui.painter(), style, rect, title, {false, false, gui.focusedWindow() == id, false});
    gui.record(GuiControlKind::WindowBegin, f, rect, &style, &title);
    if (contents) contents(id);
    gui.record(GuiControlKind::WindowEnd, f, rect, &style, nullptr);
    gui.leaveWindow(std::move(scope));
    // Must come after the contents, since dragWindow runs inside them. A drag changes the position
    // only, never the size.
    if (auto moved = gui.draggedWindowPosition(id)) return {moved->x, moved->y, rect.width, rect.height};
    return rect;
}

void WindowControls::dragWindow(GuiContext& gui, const GuiRect& area) {
    const int window = gui.currentWindow();
    if (window == kNoWindow) {
        Log::error("GUI: dragWindow outside a window (ignored)");
        return;
    }
    const ControlFrame f = gui.dragArea(area);
    const glm::vec2 origin = gui.windowOrigin();
    const glm::vec2 pointer = gui.pointerInGui();
    // Remembers where in the window it was pressed: origin (100, 50) and pointer (110, 55) give
    // (10, 5), so a pointer at (130, 75) later puts the window at (120, 70).
    if (gui.takePress(f)) gui.windowGrab() = pointer - origin;
    if (gui.hotControl() == f.id && gui.pointer().held)
        gui.setDraggedWindowPosition(window, pointer - gui.windowGrab());
    // Places the window once more before letting go, so movement up to the release counts.
    if (gui.pointer().up && gui.hotControl() == f.id) {
        gui.setDraggedWindowPosition(window, pointer - gui.windowGrab());
        gui.setHotControl(0);
    }
    if (GuiRecord* r = gui.record(GuiControlKind::DragWindow, f, area, nullptr, nullptr))
        r->pressed = gui.hotControl() == f.id;
}

} // namespace platform
