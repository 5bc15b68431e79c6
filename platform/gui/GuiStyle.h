#pragma once
// How a control looks: colours per state, padding, margin, font size and weight, alignment,
// word wrap, clipping and fixed sizes. Rich text does not exist here: markup shows as typed.
// The measurements use the same layout as the drawing, so what they report is what is drawn.
#include "platform/gfx/Color.h"
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiRect.h"

#include <string>

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class ImagePosition { ImageLeft, ImageAbove, ImageOnly, TextOnly };
enum class TextClipping { Overflow, Clip };

struct GuiStyleState {
    Color background{0.0f};
    Color text{0.0f, 0.0f, 0.0f, 1.0f};
    Color border{0.0f};
};

struct GuiOffset {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    GuiRect shrink(const GuiRect& r) const {
        return {r.x + left, r.y + top, r.width - horizontal(), r.height - vertical()};
    }
    static GuiOffset all(float v) { return {v, v, v, v}; }
};

// Which state of a style a control is drawn in.
struct GuiDrawState {
    bool hover = false;
    bool active = false;
    bool on = false;
    bool focused = false;
};

class GuiStyle {
  public:
    std::string name;
    GuiStyleState normal, hover, active, focused, onNormal, onHover, onActive;
    GuiOffset padding, margin;
    float fontSize = 14.0f; // pixel height of a line
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    TextClipping clipping = TextClipping::Clip;
    ImagePosition imagePosition = ImagePosition::ImageLeft;
    glm::vec2 contentOffset{0.0f};
    float fixedWidth = 0.0f;  // 0: the caller's width
    float fixedHeight = 0.0f; // 0: the caller's height
    float borderWidth = 0.0f;
    float cornerRadius = 0.0f;
    float imageTextGap = 4.0f;

    float lineHeight() const { return fontSize; }
    // Width without wrapping (the longest line) and height, padding included; fixed sizes win.
    glm::vec2 calcSize(const GuiContent& content) const;
    // Height at that width, wrapped when the style wraps; padding included.
    float calcHeight(const GuiContent& content, float width) const;
    // The state's colours for a control drawn so.
    const GuiStyleState& stateFor(const GuiDrawState& s) const;
};

} // namespace platform
