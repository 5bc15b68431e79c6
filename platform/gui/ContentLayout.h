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

// The same placement with the text block borrowed from the layout cache (valid for the pass),
// and each line's top left given by lineOrigin(): what drawing a caption needs.
struct CachedPlacement {
    bool hasImage = false;
    GuiRect image;
    const TextBlock* text = nullptr; // nullptr: no text shown
    float left = 0.0f, width = 0.0f, top = 0.0f, factor = 0.0f;

    glm::vec2 lineOrigin(std::size_t i) const {
        return {left + (width - text->lines[i].width) * factor,
                top + static_cast<float>(i) * text->lineHeight()};
    }
};

class ContentLayout {
  public:
    static ContentPlacement place(const GuiStyle& style, const GuiContent& content, const GuiRect& rect);
    static CachedPlacement placeCached(const GuiStyle& style, const GuiContent& content, const GuiRect& rect);
    // Natural size without wrapping, padding included.
    static glm::vec2 measure(const GuiStyle& style, const GuiContent& content);
    // Height at `width`, wrapped as the style wraps, padding included.
    static float measureHeight(const GuiStyle& style, const GuiContent& content, float width);
    // The image's size in GUI units: its pixels (0 x 0 without one).
    static glm::vec2 imageSize(const GuiContent& content);
};

} // namespace platform
