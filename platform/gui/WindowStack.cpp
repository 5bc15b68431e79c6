/*
 * Keeps the stacking order of window ids apart from the shapes drawn in each pass. declare() fills
 * the shapes of the running pass and endPass() turns them into the previous ones, which windowAt()
 * tests. An id stays in the order while its window is not drawn, so it comes back at its old
 * place.
 */
#include "platform/gui/WindowStack.h"

#include "platform/gui/GuiRecord.h"

#include <algorithm>

namespace platform {

void WindowStack::ensureKnown(int id) {
    if (std::find(order_.begin(), order_.end(), id) == order_.end()) order_.insert(order_.begin(), id);
}

void WindowStack::declare(int id, const HitShape& shape) {
    ensureKnown(id);
    current_[id] = shape;
}

void WindowStack::bringToFront(int id) {
    order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
    order_.insert(order_.begin(), id);
}

void WindowStack::bringToBack(int id) {
    order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
    order_.push_back(id);
}

int WindowStack::windowAt(glm::vec2 screen) const {
    for (int id : order_) {
        auto it = last_.find(id);
        if (it != last_.end() && it->second.contains(screen)) return id;
    }
    return kNoWindow;
}

std::vector<int> WindowStack::drawnFrontToBack() const {
    // Before the first declare() of a pass, current_ is empty and the previous pass answers.
    const auto& shapes = current_.empty() ? last_ : current_;
    std::vector<int> out;
    for (int id : order_)
        if (shapes.count(id)) out.push_back(id);
    return out;
}

void WindowStack::endPass() {
    last_.swap(current_);
    current_.clear();
}

void WindowStack::clear() {
    order_.clear();
    current_.clear();
    last_.clear();
}

} // namespace platform
