#pragma once
// Text fields, password fields and text areas. A press on one gives it the keyboard (and
// places the caret); typed text and editing keys of the frame then go to it; it returns the
// edited text. A text changed by the caller while it is edited replaces the edited one.
#include "platform/gui/GuiRecord.h"
#include "platform/gui/GuiStyle.h"

#include <string>
#include <string_view>

namespace platform {

class GuiContext;
struct ControlFrame;
struct ContentPlacement;

struct TextFieldKind {
    GuiControlKind kind = GuiControlKind::TextField;
    bool multiline = false;
    int maxLength = -1; // code points; < 0: no limit
    char32_t mask = 0;  // password fields: every code point shows as this
};

class TextControls {
  public:
    static std::string field(GuiContext& gui, const GuiRect& rect, std::string_view text,
                             const GuiStyle& style, const TextFieldKind& kind);

  private:
    static void syncEditor(GuiContext& gui, int id, std::string_view text, const TextFieldKind& kind);
    static void applyKeyboard(GuiContext& gui, const GuiStyle& style, const GuiRect& placed,
                              const TextFieldKind& kind);
    static ContentPlacement place(GuiContext& gui, const GuiStyle& style, const GuiRect& placed,
                                  std::u32string display, const TextFieldKind& kind, bool editing);
    static std::size_t indexAt(const ContentPlacement& p, glm::vec2 point);
    static void draw(GuiContext& gui, const ControlFrame& f, const GuiStyle& style, const ContentPlacement& p,
                     bool editing);
};

} // namespace platform
