#pragma once
// The rect-based immediate-mode GUI that components call from their GUI pass. Every call works
// on the current GuiContext during its pass; outside a pass (or without a context) a call logs
// one warning and returns its input unchanged (false, the same value, the same text).
// Rectangles are in the coordinates of the innermost group, scroll view or window; the GUI
// matrix maps the result to screen pixels (origin top left). There is one GUI pass per frame,
// so whatever is counted per pass is counted per frame.
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiRecord.h"
#include "platform/gui/GuiSkin.h"
#include "platform/gui/GuiStyle.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class TextEditState;
class Texture;

class Gui {
  public:
    // Windows. The rectangle returned is where the window is after a drag of this pass.
    static GuiRect window(int id, const GuiRect& rect, const std::function<void(int)>& contents,
                          const GuiContent& title, const GuiStyle& style);
    static GuiRect window(int id, const GuiRect& rect, const std::function<void(int)>& contents,
                          const GuiContent& title = {});
    // Inside a window: the whole window, or `area`, drags it where no control lies.
    static void dragWindow();
    static void dragWindow(const GuiRect& area);
    // Unknown ids are placed in front (or at the back) for when they are first drawn.
    static void bringWindowToFront(int id);
    static void bringWindowToBack(int id);
    // An id no window uses drops the keyboard focus from every control.
    static void focusWindow(int id);

    // Controls; the overloads without a style use the skin's.
    static bool button(const GuiRect& rect, const GuiContent& content, const GuiStyle& style);
    static bool button(const GuiRect& rect, const GuiContent& content);
    // True in every pass while pressed and the pointer is over it.
    static bool repeatButton(const GuiRect& rect, const GuiContent& content, const GuiStyle& style);
    static bool repeatButton(const GuiRect& rect, const GuiContent& content);
    static void label(const GuiRect& rect, const GuiContent& content, const GuiStyle& style);
    static void label(const GuiRect& rect, const GuiContent& content);
    static void box(const GuiRect& rect, const GuiContent& content, const GuiStyle& style);
    static void box(const GuiRect& rect, const GuiContent& content = {});
    static bool toggle(const GuiRect& rect, bool value, const GuiContent& content, const GuiStyle& style);
    static bool toggle(const GuiRect& rect, bool value, const GuiContent& content);
    // maxLength in code points, < 0 for none; the text returned is the edited one.
    static std::string textField(const GuiRect& rect, std::string_view text, int maxLength,
                                 const GuiStyle& style);
    static std::string textField(const GuiRect& rect, std::string_view text, int maxLength = -1);
    static std::string passwordField(const GuiRect& rect, std::string_view password, char32_t mask,
                                     int maxLength, const GuiStyle& style);
    static std::string passwordField(const GuiRect& rect, std::string_view password, char32_t mask = U'*',
                                     int maxLength = -1);
    static std::string textArea(const GuiRect& rect, std::string_view text, int maxLength,
                                const GuiStyle& style);
    static std::string textArea(const GuiRect& rect, std::string_view text, int maxLength = -1);
    static float horizontalSlider(const GuiRect& rect, float value, float left, float right,
                                  const GuiStyle& slider, const GuiStyle& thumb);
    static float horizontalSlider(const GuiRect& rect, float value, float left, float right);
    static float verticalSlider(const GuiRect& rect, float value, float top, float bottom,
                                const GuiStyle& slider, const GuiStyle& thumb);
    static float verticalSlider(const GuiRect& rect, float value, float top, float bottom);

    // Scroll views and groups: every begin needs its end in the same window.
    static glm::vec2 beginScrollView(const GuiRect& position, glm::vec2 scroll, const GuiRect& view,
                                     bool alwaysHorizontal, bool alwaysVertical,
                                     const GuiStyle& horizontalBar, const GuiStyle& verticalBar);
    static glm::vec2 beginScrollView(const GuiRect& position, glm::vec2 scroll, const GuiRect& view,
                                     bool alwaysHorizontal = false, bool alwaysVertical = false);
    static void endScrollView();
    // The rows of a long list in a scroll view or group: `firstRow` is the first row's rectangle,
    // each next row one height lower. Calls `row(index, rect)` only for the rows that can show
    // inside the clip, and counts the rest as drawn, so that every control keeps the id it has
    // when all rows are drawn. Each row draws `controlsPerRow` unnamed controls inside its rect.
    static void rows(const GuiRect& firstRow, int count, int controlsPerRow,
                     const std::function<void(int, const GuiRect&)>& row);
    static void beginGroup(const GuiRect& rect);
    static void beginGroup(const GuiRect& rect, const GuiContent& content, const GuiStyle& style);
    static void endGroup();

    // Textures, tinted by the GUI colour; `aspect` > 0 replaces the texture's own shape.
    static void drawTexture(const GuiRect& rect, const Texture* texture,
                            ScaleMode mode = ScaleMode::StretchToFill, float aspect = 0.0f);

    // The GUI matrix: GUI coordinates to screen pixels. The identity at the start of a pass.
    static glm::mat4 matrix();
    static void setMatrix(const glm::mat4& m);
    // Turns what follows by `degrees` (clockwise on the screen) about `pivot` in screen pixels.
    static void rotateAroundPivot(float degrees, glm::vec2 pivot);
    static void scaleAroundPivot(glm::vec2 scale, glm::vec2 pivot);

    // Tint multiplied into all drawing (white at the start of a pass).
    static Color color();
    static void setColor(Color c);
    // The pointer in the coordinates of the group, scroll view or window being drawn.
    static glm::vec2 pointerPosition();
    // Disabled controls are drawn faded and do not react (enabled at the start of a pass).
    static bool enabled();
    static void setEnabled(bool on);
    // Set when a control changed its value in this pass (cleared at its start).
    static bool changed();
    static void setChanged(bool on);
    // The tooltip of the content under the pointer so far in this pass.
    static std::string tooltip();

    // The control holding the pointer and the one holding the keyboard; 0 for none.
    static int hotControl();
    static void setHotControl(int id);
    static int keyboardControl();
    static void setKeyboardControl(int id);
    static void setNextControlName(std::string_view name);
    static std::string nameOfFocusedControl();
    // The named control takes the keyboard (now if already drawn, else when it is drawn).
    static void focusControl(std::string_view name);
    // The editor of the text control holding the keyboard, or nullptr.
    static TextEditState* focusedTextEditor();

    static const GuiSkin& skin();
    static void setSkin(const GuiSkin& skin);
    // A named style of the style sheet; unknown names give a plain style and one warning.
    static const GuiStyle& style(std::string_view name);
    // The style to change in place, or nullptr.
    static GuiStyle* mutableStyle(std::string_view name);
    // A named icon, or nullptr (with one warning).
    static const Texture* icon(std::string_view name);
    // The same picture shared with a holder that may outlive this pass (nullptr when unknown).
    static std::shared_ptr<Texture> sharedIcon(std::string_view name);
};

} // namespace platform
