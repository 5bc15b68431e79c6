#pragma once
// Where the controls of a pass react to the pointer, kept for the next pass: a press goes to
// the control drawn last (on top) under the pointer in its window, as the previous pass laid
// them out; scroll views find the innermost one under the pointer the same way.
#include "platform/gui/GuiRect.h"
#include "platform/gui/GuiTransform.h"

#include <cstdint>
#include <vector>

namespace platform {

struct HitShape {
    GuiRect rect;         // GUI coordinates
    GuiRect clip;         // GUI coordinates
    GuiTransform inverse; // screen to GUI
    bool contains(glm::vec2 screen) const {
        const glm::vec2 p = inverse.apply(screen);
        return rect.contains(p) && clip.contains(p);
    }
};

class HitList {
  public:
    enum Flags : uint8_t { None = 0, ScrollsX = 1, ScrollsY = 2 };

    void add(int id, int window, const HitShape& shape, uint8_t flags = None);
    // The last entry of the previous pass in `window` under `screen` whose flags include
    // `needed`; 0 when none.
    int topmostAt(glm::vec2 screen, int window, uint8_t needed = None) const;
    // This pass's entries become the previous pass's.
    void endPass();
    void clear();

  private:
    struct Entry {
        int id;
        int window;
        HitShape shape;
        uint8_t flags;
    };
    std::vector<Entry> current_, last_;
};

} // namespace platform
