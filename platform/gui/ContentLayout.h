#pragma once
// Where a style puts a content (picture and text) inside a rectangle, and how much room the
// content needs. The measuring and the drawing share this code.
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiRect.h"
#include "platform/gui/TextLayout.h"

#include <glm/glm.hpp>

#include <vector>

namespace platform {

class GuiStyle;

struct ContentPlacement {
    bool hasImage = false;
    GuiRect image;
    bool hasText = false;
    TextBlock text;
    std::vector<glm::vec2> lineOrigins; // top left of each line
};

class ContentLayout {
  public:
    static ContentPlacement place(const GuiStyle& style, const GuiContent& content, const GuiRect& rect);
    // Natural size without wrapping, padding included.
    static glm::vec2 measure(const GuiStyle& style, const GuiContent& content);
    // Height at `width`, wrapped as the style wraps, padding included.
    static float measureHeight(const GuiStyle& style, const GuiContent& content, float width);
    // The image's size in GUI units: its pixels (0 x 0 without one).
    static glm::vec2 imageSize(const GuiContent& content);
};

} // namespace platform
