/*
 * Collects hit shapes in one list while a pass runs and answers pointer queries from the list
 * finished before it; endPass swaps the two and empties the other for reuse.
 */
#include "platform/gui/HitList.h"

namespace platform {

void HitList::add(int id, int window, const HitShape& shape, uint8_t flags) {
    current_.push_back({id, window, shape, flags});
}

int HitList::topmostAt(glm::vec2 screen, int window, uint8_t needed) const {
    for (auto it = last_.rbegin(); it != last_.rend(); ++it)
        if (it->window == window && (it->flags & needed) == needed && it->shape.contains(screen))
            return it->id;
    return 0;
}

void HitList::endPass() {
    last_.swap(current_);
    current_.clear();
}

void HitList::clear() {
    current_.clear();
    last_.clear();
}

} // namespace platform
