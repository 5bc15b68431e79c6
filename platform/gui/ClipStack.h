#pragma once
// Groups, scroll views and windows nest: each gives its content an origin (where local (0, 0)
// lies in GUI coordinates) and a clip rectangle, narrowed by every level around it.
#include "platform/gui/GuiRect.h"

#include <vector>

namespace platform {

struct ClipFrame {
    glm::vec2 origin{0.0f};
    GuiRect clip;
};

class ClipStack {
  public:
    ClipStack() { reset(); }
    // Only the root: origin (0, 0), no clipping.
    void reset();
    void push(const GuiRect& clipInGui, glm::vec2 originInGui);
    // False (nothing popped) at the root.
    bool pop();
    const ClipFrame& top() const { return frames_.back(); }
    GuiRect toGui(const GuiRect& local) const { return local.moved(top().origin); }
    std::size_t depth() const { return frames_.size(); }
    // Windows start from a fresh root and give the outer levels back when they end.
    std::vector<ClipFrame> takeFrames();
    void restoreFrames(std::vector<ClipFrame> frames);

  private:
    std::vector<ClipFrame> frames_;
};

} // namespace platform
