#pragma once
// Horizontal and vertical sliders, and the scroll bars of scroll views. A press on the thumb
// grabs it where it was pressed; a press on the track jumps the thumb's centre there (sliders)
// or moves one page (scroll bars); the value follows the pointer while the button is held.
#include "platform/gui/GuiStyle.h"

namespace platform {

class GuiContext;

class SliderControls {
  public:
    // `start` is the value at the left (top); it may be greater than `end`. Values outside
    // the range are clamped; a value that is not a number reads as `start`.
    static float slider(GuiContext& gui, const GuiRect& rect, float value, float start, float end,
                        const GuiStyle& slider, const GuiStyle& thumb, bool horizontal);
    // Returns the new position in [0, max]; `visible` / `total` sizes the thumb.
    static float scrollbar(GuiContext& gui, const GuiRect& rect, float position, float visible, float total,
                           const GuiStyle& bar, const GuiStyle& thumb, bool horizontal);
};

} // namespace platform
