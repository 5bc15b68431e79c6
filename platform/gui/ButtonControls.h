#pragma once
// Buttons, repeat buttons, toggles, labels, boxes and textures. A button fires when the
// pointer is pressed and released over it; a repeat button in every pass while it is held
// down over it; labels and boxes only show (and offer their tooltip).
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiRecord.h"
#include "platform/gui/GuiStyle.h"

namespace platform {

class GuiContext;
class Texture;
struct ControlFrame;

class ButtonControls {
  public:
    static bool button(GuiContext& gui, const GuiRect& rect, const GuiContent& content,
                       const GuiStyle& style);
    static bool repeatButton(GuiContext& gui, const GuiRect& rect, const GuiContent& content,
                             const GuiStyle& style);
    static bool toggle(GuiContext& gui, const GuiRect& rect, bool value, const GuiContent& content,
                       const GuiStyle& style);
    static void label(GuiContext& gui, const GuiRect& rect, const GuiContent& content, const GuiStyle& style);
    static void box(GuiContext& gui, const GuiRect& rect, const GuiContent& content, const GuiStyle& style);
    // `aspect` (width / height) replaces the texture's own shape when > 0.
    static void texture(GuiContext& gui, const GuiRect& rect, const Texture* texture, ScaleMode mode,
                        float aspect);

  private:
    struct Press {
        bool clicked = false; // released over it after a press on it
        bool held = false;    // pressed on it and still down
    };
    static Press press(GuiContext& gui, const ControlFrame& f);
    static void passive(GuiContext& gui, GuiControlKind kind, const GuiRect& rect, const GuiContent& content,
                        const GuiStyle& style);
};

} // namespace platform
