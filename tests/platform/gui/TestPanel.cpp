/*
 * Draws one GUI pass from the panel's own fields and stores in them what the GUI calls return, so
 * state carries over from pass to pass. draw() hands each window a callback to one of the private
 * methods, then raises the windows and draws the rotated button. Tests set fields before a pass
 * and read the counters and values after it.
 */
#include "TestPanel.h"

#include "platform/gui/Gui.h"

#include <string>

using platform::Gui;
using platform::GuiRect;

namespace atlas::test {

void TestPanel::draw() {
    Gui::label({10.0f, 8.0f, 300.0f, 26.0f}, "Atlas GUI", Gui::style("h3_left"));
    controlsWindow = Gui::window(
        101, controlsWindow, [this](int) { controls(); }, "Controls");
    listWindow = Gui::window(
        102, listWindow, [this](int) { list(); }, "List");
    frontWindow = Gui::window(
        103, frontWindow, [this](int) { front(); }, "Front");
    for (int id : frontOrder)
        Gui::bringWindowToFront(id);
    // The matrix stays in force for later calls, so it is saved here and set back after the one
    // rotated button.
    const glm::mat4 saved = Gui::matrix();
    Gui::rotateAroundPivot(rotation, {180.0f, 418.0f});
    if (Gui::button({120.0f, 400.0f, 120.0f, 36.0f}, "Rotated")) ++rotatedClicks;
    Gui::setMatrix(saved);
}

void TestPanel::controls() {
    Gui::label({10.0f, 30.0f, 70.0f, 24.0f}, "Name");
    name = Gui::textField({90.0f, 30.0f, 200.0f, 24.0f}, name, 24);
    slider = Gui::horizontalSlider({10.0f, 70.0f, 280.0f, 20.0f}, slider, 0.0f, 100.0f);
    hd = Gui::toggle({10.0f, 100.0f, 80.0f, 28.0f}, hd, "HD");
    if (Gui::button({100.0f, 100.0f, 90.0f, 28.0f}, "Apply")) ++applyClicks;
    // Built after the Apply button, so the label already includes a click from this same pass.
    Gui::label({200.0f, 100.0f, 90.0f, 28.0f}, "Clicks: " + std::to_string(applyClicks));
    Gui::box({10.0f, 140.0f, 280.0f, 60.0f},
             platform::GuiContent("A box with an icon", Gui::icon("gui_info")));
    // On the screen this spans (210, 260) to (310, 290), wholly under the front window's (200,
    // 250) to (400, 370) while both are at their starting places. A click there tests which window
    // gets it.
    if (Gui::button({190.0f, 220.0f, 100.0f, 30.0f}, "Behind")) ++behindClicks;
    Gui::dragWindow({0.0f, 0.0f, 300.0f, 24.0f});
}

void TestPanel::list() {
    const GuiRect view{0.0f, 0.0f, 240.0f, kRows * kRowHeight};
    scroll = Gui::beginScrollView({10.0f, 30.0f, 260.0f, 260.0f}, scroll, view);
    for (int i = 0; i < kRows; ++i)
        if (Gui::button({0.0f, i * kRowHeight, 240.0f, kRowHeight - 2.0f}, "Row " + std::to_string(i),
                        Gui::style("w_ext_menuitem")))
            lastRowClicked = i;
    Gui::endScrollView();
}

void TestPanel::front() {
    if (Gui::button({20.0f, 40.0f, 160.0f, 30.0f}, "Front button")) ++frontClicks;
}

} // namespace atlas::test
