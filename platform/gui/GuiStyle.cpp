/*
 * Passes measuring on to ContentLayout and picks the colours for a control's state.
 */
#include "platform/gui/GuiStyle.h"

#include "platform/gui/ContentLayout.h"

namespace platform {

glm::vec2 GuiStyle::calcSize(const GuiContent& content) const {
    return ContentLayout::measure(*this, content);
}

float GuiStyle::calcHeight(const GuiContent& content, float width) const {
    return ContentLayout::measureHeight(*this, content, width);
}

// The first match wins: active before hover before focused. A control that is on has no focused
// colours, so focus changes nothing there.
const GuiStyleState& GuiStyle::stateFor(const GuiDrawState& s) const {
    if (s.on) {
        if (s.active) return onActive;
        if (s.hover) return onHover;
        return onNormal;
    }
    if (s.active) return active;
    if (s.hover) return hover;
    if (s.focused) return focused;
    return normal;
}

} // namespace platform
