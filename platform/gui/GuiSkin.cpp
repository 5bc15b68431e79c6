/*
 * Builds a skin by looking up each control's style in the sheet under a fixed name and copying it
 * into the matching member.
 */
#include "platform/gui/GuiSkin.h"

#include "platform/gui/StyleSheet.h"

#include <utility>

namespace platform {

GuiSkin GuiSkin::fromSheet(const StyleSheet& sheet) {
    GuiSkin skin;
    // The pointers lead into the local skin and are used only before it is returned. A style
    // member added to GuiSkin needs a row here, or it stays an unnamed default.
    const std::pair<const char*, GuiStyle*> slots[] = {
        {"skin.box", &skin.box},
        {"skin.button", &skin.button},
        {"skin.toggle", &skin.toggle},
        {"skin.label", &skin.label},
        {"skin.textfield", &skin.textField},
        {"skin.textarea", &skin.textArea},
        {"skin.window", &skin.window},
        {"skin.horizontalslider", &skin.horizontalSlider},
        {"skin.horizontalsliderthumb", &skin.horizontalSliderThumb},
        {"skin.verticalslider", &skin.verticalSlider},
        {"skin.verticalsliderthumb", &skin.verticalSliderThumb},
        {"skin.horizontalscrollbar", &skin.horizontalScrollbar},
        {"skin.horizontalscrollbarthumb", &skin.horizontalScrollbarThumb},
        {"skin.verticalscrollbar", &skin.verticalScrollbar},
        {"skin.verticalscrollbarthumb", &skin.verticalScrollbarThumb},
        {"skin.scrollview", &skin.scrollView},
    };
    // A style found is copied whole, its name included; a missing one gets just the name it was
    // looked up by.
    for (const auto& [name, slot] : slots) {
        if (const GuiStyle* s = sheet.find(name))
            *slot = *s;
        else
            slot->name = name;
    }
    return skin;
}

} // namespace platform
