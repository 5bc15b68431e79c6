#pragma once
// Draws a style: its background and border for the state, then the content where
// ContentLayout puts it, clipped to the rectangle when the style clips.
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiStyle.h"

namespace platform {

class GuiPainter;

class StyleDrawer {
  public:
    static void draw(GuiPainter& painter, const GuiStyle& style, const GuiRect& rect,
                     const GuiContent& content, const GuiDrawState& state);
    static void drawBackground(GuiPainter& painter, const GuiStyle& style, const GuiRect& rect,
                               const GuiDrawState& state);
    // The content alone (no background), in the state's text colour.
    static void drawContent(GuiPainter& painter, const GuiStyle& style, const GuiRect& rect,
                            const GuiContent& content, const GuiDrawState& state);
};

} // namespace platform
