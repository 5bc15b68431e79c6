#pragma once
// The default styles of the plain controls, taken from the style sheet's "skin.*" styles
// (skin.button, skin.label, skin.box, skin.toggle, skin.textfield, skin.textarea,
// skin.window, skin.horizontalslider(thumb), skin.verticalslider(thumb),
// skin.horizontalscrollbar(thumb), skin.verticalscrollbar(thumb), skin.scrollview).
// A copy may be changed and set back (scroll bars of a fixed width, for instance).
#include "platform/gui/GuiStyle.h"

namespace platform {

class StyleSheet;

struct GuiSkin {
    GuiStyle box, button, toggle, label, textField, textArea, window;
    GuiStyle horizontalSlider, horizontalSliderThumb, verticalSlider, verticalSliderThumb;
    GuiStyle horizontalScrollbar, horizontalScrollbarThumb, verticalScrollbar, verticalScrollbarThumb;
    GuiStyle scrollView;

    // Styles missing from the sheet keep a plain default.
    static GuiSkin fromSheet(const StyleSheet& sheet);
};

} // namespace platform
