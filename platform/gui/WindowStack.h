#pragma once
// Windows by id and their order, front first. A window seen for the first time goes to the
// front; bring-to-front and -to-back move it. The pointer belongs to the front-most window
// under it, as the windows were drawn in the previous pass; windows draw back to front.
#include "platform/gui/HitList.h"

#include <unordered_map>
#include <vector>

namespace platform {

class WindowStack {
  public:
    void declare(int id, const HitShape& shape);
    void bringToFront(int id);
    void bringToBack(int id);
    // kNoWindow when no window of the previous pass is under `screen`.
    int windowAt(glm::vec2 screen) const;
    // Windows drawn in the pass being run (or the last one, after endPass), front first.
    std::vector<int> drawnFrontToBack() const;
    bool drawn(int id) const { return current_.count(id) != 0; }
    void endPass();
    void clear();

  private:
    void ensureKnown(int id);

    std::vector<int> order_; // every window seen, front first
    std::unordered_map<int, HitShape> current_, last_;
};

} // namespace platform
