#pragma once
// Draws into a Dear ImGui draw list in GUI coordinates: the vertices are mapped through the GUI
// matrix afterwards, so scaled and rotated drawing is exact; clipping is the screen bounds of
// the clip rectangle. Textures travel as `const Texture*` in the draw commands until the
// renderer swaps them for GL names. Nothing is drawn without a draw list.
#include "platform/gfx/Color.h"
#include "platform/gui/GuiRect.h"
#include "platform/gui/GuiTransform.h"

#include <cstddef>

struct ImDrawList;

namespace platform {

class FontBank;
class Texture;
struct TextBlock;

struct PaintState {
    ImDrawList* list = nullptr;
    GuiTransform transform;
    GuiRect clip{-1.0e7f, -1.0e7f, 2.0e7f, 2.0e7f}; // GUI coordinates
    Color tint{1.0f};
};

class GuiPainter {
  public:
    explicit GuiPainter(const FontBank& fonts) : fonts_(fonts) {}

    void setState(const PaintState& state);
    const PaintState& state() const { return state_; }
    // Whether anything of `r` (GUI coordinates) can show inside the clip on the screen.
    bool visible(const GuiRect& r) const;

    void fillRect(const GuiRect& r, Color c, float radius = 0.0f);
    void strokeRect(const GuiRect& r, Color c, float width, float radius = 0.0f);
    // `uv` in texture coordinates (origin bottom left, as Texture counts pixels).
    void image(const Texture& t, const GuiRect& r, const GuiRect& uv, Color c);
    void segment(glm::vec2 a, glm::vec2 b, Color c, float width);
    // Code points [from, to) of one line of `block`, its top left at `origin`.
    void textLine(const TextBlock& block, std::size_t line, glm::vec2 origin, Color c);
    void textRun(const TextBlock& block, std::size_t from, std::size_t to, glm::vec2 origin, Color c);

    // The bounds of the glyphs drawn since the last call (GUI coordinates); empty when none.
    GuiRect takeTextBounds();

  private:
    bool begin(const GuiRect& bounds, Color c, unsigned& color, int& firstVertex);
    void end(int firstVertex);
    glm::vec2 snapped(glm::vec2 origin) const;
    void growTextBounds(glm::vec2 a, glm::vec2 b);

    const FontBank& fonts_;
    PaintState state_;
    GuiRect screenClip_;
    GuiTransform inverse_;
    bool pushedClip_ = false;
    bool mapped_ = false; // screenClip_ and inverse_ hold for state_
    bool hasTextBounds_ = false;
    glm::vec2 textMin_{0.0f}, textMax_{0.0f};
};

} // namespace platform
