#pragma once
// One immediate-mode GUI: its styles, skin and icons, the state that lasts from pass to pass
// (window order, hot and keyboard controls, the text being edited) and the pass being run.
// A pass reads Input once: pointer (left button), wheel and keyboard events of the frame.
// The context made last is the current one, which the Gui calls use.
#include "platform/gui/ClipStack.h"
#include "platform/gui/ControlIds.h"
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiPainter.h"
#include "platform/gui/GuiRecorder.h"
#include "platform/gui/GuiSkin.h"
#include "platform/gui/HitList.h"
#include "platform/gui/IconSet.h"
#include "platform/gui/StyleSheet.h"
#include "platform/gui/TextEditState.h"
#include "platform/gui/WindowStack.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct ImDrawList;

namespace platform {

class FontBank;
class GuiRenderer;

// The left button of one pass: pressed, released (in which order when both) and held.
struct PointerPass {
    glm::vec2 screen{0.0f}; // pixels, origin top left
    bool down = false;
    bool up = false;
    bool held = false;
    bool upFirst = false;   // released, then pressed again, within the frame
    bool downTaken = false; // a control took this pass's press
    glm::vec2 wheel{0.0f};  // notches
};

// What a control call learns about itself.
struct ControlFrame {
    int id = 0;
    GuiRect placed;       // GUI coordinates
    bool inside = false;  // the pointer is over it, in its window and clip
    bool hovered = false; // inside, enabled, on top, and no other control holds the pointer
};

class GuiContext {
  public:
    struct Options {
        std::string assetDirectory; // empty: defaultAssetDirectory()
        bool recording = true;
    };

    explicit GuiContext(Options options);
    GuiContext() : GuiContext(Options{}) {}
    GuiContext(const GuiContext&) = delete;
    GuiContext& operator=(const GuiContext&) = delete;
    ~GuiContext();

    // nullptr when no context lives.
    static GuiContext* current();
    void makeCurrent();
    // $ATLAS_GUI_DATA, else the data/gui folder of the source tree.
    static std::string defaultAssetDirectory();

    // The pass: beginPass reads Input and resets the pass state (identity matrix, white
    // colour, enabled, changed cleared); endPass settles focus and windows. A second begin
    // without an end ends the first.
    void beginPass(int screenWidth, int screenHeight);
    void endPass();
    bool inPass() const { return inPass_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // Draws the last finished pass over the GL screen. False (nothing drawn) without a context.
    bool render();
    // Draw lists of the last pass, back to front: outside windows first, then each window.
    std::vector<ImDrawList*> drawLists() const;

    StyleSheet& styles() { return styles_; }
    IconSet& icons() { return icons_; }
    const GuiSkin& skin() const { return skin_; }
    void setSkin(const GuiSkin& skin) { skin_ = skin; }
    GuiRecorder& recorder() { return recorder_; }
    WindowStack& windows() { return windows_; }

    // State of the pass.
    const GuiTransform& transform() const { return transform_; }
    void setTransform(const GuiTransform& t);
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool changed() const { return changed_; }
    void setChanged(bool on) { changed_ = on; }
    const std::string& tooltip() const { return tooltip_; }
    int hotControl() const { return hot_; }
    void setHotControl(int id) { hot_ = id; }
    int keyboardControl() const { return keyboard_; }
    void setKeyboardControl(int id);
    int focusedWindow() const { return focusedWindow_; }
    void focusWindow(int id);
    void setNextControlName(std::string_view name) { nextName_ = std::string(name); }
    std::string nameOfFocusedControl() const;
    void focusControl(std::string_view name);
    // The editor of the text control holding the keyboard, or nullptr.
    TextEditState* focusedEditor();
    int currentWindow() const { return window_; }
    // Top left of the window being drawn, in GUI coordinates.
    glm::vec2 windowOrigin() const { return windowOrigin_; }

    // For the controls.
    ControlFrame control(GuiControlKind kind, const GuiRect& rect, bool interactive,
                         const GuiContent* content = nullptr);
    // Unnamed controls of this window left out of the pass (rows out of sight): ids stay.
    void skipControls(int count) { ids_.skip(window_, count); }
    // The drag area of a window: reacts only where no control of the window lies.
    ControlFrame dragArea(const GuiRect& rect);
    PointerPass& pointer() { return pointer_; }
    // Not a number while the matrix cannot be inverted (zero scale): nothing is under it.
    glm::vec2 pointerInGui() const;
    glm::vec2 pointerLocal() const { return pointerInGui() - clips_.top().origin; }
    // True once: the press of this pass goes to `id` when it is hovered and nothing took it.
    bool takePress(const ControlFrame& f);
    ClipStack& clips() { return clips_; }
    GuiPainter& painter();
    Color drawTint() const;
    HitList& scrollViews() { return scrollHits_; }
    // Groups and scroll views opened and not yet ended, innermost last.
    std::vector<GuiControlKind>& openScopes() { return openScopes_; }
    int wheelTargetX() const { return wheelTargetX_; }
    int wheelTargetY() const { return wheelTargetY_; }
    HitShape shapeOf(const GuiRect& placed) const;
    // Records a call (when recording); returns the record to fill the result into, or nullptr.
    GuiRecord* record(GuiControlKind kind, const ControlFrame& f, const GuiRect& rect, const GuiStyle* style,
                      const GuiContent* content);
    void noteHotSeen(int id);
    void noteKeyboardClaim() { keyboardClaimed_ = true; }
    int editorOwner() const { return editorOwner_; }
    void setEditorOwner(int id) { editorOwner_ = id; }
    TextEditState& editor() { return editor_; }
    std::string& editorLastText() { return editorLastText_; }
    glm::vec2& editorScroll() { return editorScroll_; }

    // Windows.
    struct WindowScope {
        int window;
        ImDrawList* list;
        std::vector<ClipFrame> frames;
        std::vector<GuiControlKind> scopes;
        glm::vec2 origin;
        GuiTransform transform;
        Color color;
        bool enabled;
    };
    WindowScope enterWindow(int id, const GuiRect& placed);
    void leaveWindow(WindowScope scope);
    // Where a window moved by dragging in this pass; nullopt when it did not.
    std::optional<glm::vec2> draggedWindowPosition(int id) const;
    void setDraggedWindowPosition(int id, glm::vec2 position) { dragged_[id] = position; }
    glm::vec2& windowGrab() { return windowGrab_; }
    glm::vec2& sliderGrab() { return sliderGrab_; }

  private:
    void readPointer();
    // transform_.inverse(), worked out again only when the matrix changed.
    const GuiTransform& inverseTransform() const;
    void resetPassState();
    ImDrawList* listFor(int window);
    void finishLists();

    Options options_;
    const FontBank& fonts_;
    StyleSheet styles_;
    GuiSkin skin_;
    IconSet icons_;
    GuiRecorder recorder_;
    std::unique_ptr<GuiPainter> painter_;
    std::unique_ptr<GuiRenderer> renderer_;

    // Lasting state.
    WindowStack windows_;
    HitList hits_, scrollHits_;
    ControlIds ids_;
    int hot_ = 0;
    int keyboard_ = 0;
    int focusedWindow_ = kNoWindow;
    std::string pendingFocusName_;
    TextEditState editor_;
    int editorOwner_ = 0;
    std::string editorLastText_;
    glm::vec2 editorScroll_{0.0f};
    glm::vec2 windowGrab_{0.0f};
    glm::vec2 sliderGrab_{0.0f};

    // The pass.
    bool inPass_ = false;
    int64_t passCount_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
    PointerPass pointer_;
    int hoveredWindow_ = kNoWindow;
    int pointerTarget_ = 0;
    int wheelTargetX_ = 0, wheelTargetY_ = 0;
    bool hotSeen_ = false;
    bool keyboardClaimed_ = false;
    GuiTransform transform_;
    mutable GuiTransform inverse_, inverseOf_;
    mutable bool inverseValid_ = false;
    Color color_{1.0f};
    bool enabled_ = true;
    bool changed_ = false;
    std::string tooltip_;
    std::string nextName_;
    int window_ = kNoWindow;
    glm::vec2 windowOrigin_{0.0f};
    ImDrawList* list_ = nullptr;
    ClipStack clips_;
    std::vector<GuiControlKind> openScopes_;
    std::unordered_map<int, glm::vec2> dragged_;

    std::unique_ptr<ImDrawList> screenList_;
    std::unordered_map<int, std::unique_ptr<ImDrawList>> windowLists_;
    std::vector<int> listsUsed_;
};

} // namespace platform
