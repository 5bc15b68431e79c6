#pragma once
// Scroll views: a viewport showing part of a larger content, with scroll bars where the content
// does not fit (or where forced), and the wheel turning the innermost view under the pointer.
// Groups: a rectangle that clips and offsets what is drawn inside it.
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiRecord.h"
#include "platform/gui/GuiStyle.h"

#include <glm/glm.hpp>

namespace platform {

class GuiContext;

class ScrollViews {
  public:
    static constexpr float kWheelStep = 40.0f; // GUI units per wheel notch
    static constexpr float kDefaultBar = 15.0f;

    // Returns the scroll position after the wheel and the scroll bars, within the content.
    static glm::vec2 begin(GuiContext& gui, const GuiRect& position, glm::vec2 scroll, const GuiRect& view,
                           bool alwaysHorizontal, bool alwaysVertical, const GuiStyle& horizontalBar,
                           const GuiStyle& verticalBar, const GuiStyle& background);
    // Logs an error (and does nothing) when no scroll view is open.
    static void end(GuiContext& gui);
    // The style (may be nullptr) is drawn over the group's rectangle with the content.
    static void beginGroup(GuiContext& gui, const GuiRect& rect, const GuiContent& content,
                           const GuiStyle* style);
    static void endGroup(GuiContext& gui);

  private:
    static bool close(GuiContext& gui, GuiControlKind opened, GuiControlKind closing);
};

} // namespace platform
