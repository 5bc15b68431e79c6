#pragma once
// What the recorder keeps of one GUI call: kind, window, control id and name, caption,
// picture, style, the rectangle as given, as placed (groups, scroll views and window applied)
// and on the screen (GUI matrix applied), tint, enabled flag and the result.
#include "platform/gfx/Color.h"
#include "platform/gui/GuiRect.h"

#include <glm/glm.hpp>

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The window id of what is drawn outside every window.
inline constexpr int kNoWindow = INT_MIN;

enum class GuiControlKind {
    WindowBegin,
    WindowEnd,
    DragWindow,
    Button,
    RepeatButton,
    Label,
    Box,
    TextField,
    PasswordField,
    TextArea,
    HorizontalSlider,
    VerticalSlider,
    Toggle,
    Texture,
    GroupBegin,
    GroupEnd,
    ScrollViewBegin,
    ScrollViewEnd,
    MatrixChange
};

const char* guiControlKindName(GuiControlKind kind);

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

struct GuiRecord {
    GuiControlKind kind = GuiControlKind::Label;
    int windowId = kNoWindow;
    int controlId = 0;
    std::string name;    // given with setNextControlName
    std::string caption; // text of the content (masked for passwords)
    std::string image;   // texture name
    std::string style;
    std::string tooltip;
    GuiRect rect;                       // as the caller gave it
    GuiRect placed;                     // in GUI coordinates, before the matrix
    std::array<glm::vec2, 4> corners{}; // on the screen: top left, top right, bottom right, bottom left
    GuiRect screen;                     // bounds of the corners
    GuiRect clip;                       // screen bounds of the clipping in force
    Color tint{1.0f};
    bool enabled = true;
    ScaleMode scaleMode = ScaleMode::StretchToFill;
    float rotation = 0.0f;  // degrees of the GUI matrix
    glm::vec2 pivot{0.0f};  // of a rotation (MatrixChange)
    bool pressed = false;   // buttons: clicked this pass; toggles: the new value
    float value = 0.0f;     // sliders
    std::string text;       // text controls: the text returned
    glm::vec2 scroll{0.0f}; // scroll views: the position returned
    GuiRect textBounds;     // where glyphs were drawn (GUI coordinates), empty when none
    GuiRect imageRect;      // textures: where the picture was drawn (GUI coordinates)
    GuiRect imageUv;        // textures: the part of the picture shown (texture coordinates)
};

struct GuiPassRecord {
    int64_t frame = 0;
    std::vector<GuiRecord> controls;
    std::vector<int> windowOrder; // front to back, windows drawn in the pass
    int hotControl = 0;
    int keyboardControl = 0;
    int focusedWindow = kNoWindow;
    std::string tooltip;
    std::string focusedControlName;
};

} // namespace platform
