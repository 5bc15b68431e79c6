/*
 * Keeps nested origins and clips above a root frame that is present after every call, so top()
 * always has something to return.
 */
#include "platform/gui/ClipStack.h"

namespace platform {

void ClipStack::reset() {
    frames_.clear();
    frames_.push_back({{0.0f, 0.0f}, {-1.0e7f, -1.0e7f, 2.0e7f, 2.0e7f}});
}

void ClipStack::push(const GuiRect& clipInGui, glm::vec2 originInGui) {
    // The clip narrows the one around it; the origin is absolute and replaces it.
    frames_.push_back({originInGui, GuiRect::intersection(top().clip, clipInGui)});
}

bool ClipStack::pop() {
    if (frames_.size() <= 1) return false;
    frames_.pop_back();
    return true;
}

std::vector<ClipFrame> ClipStack::takeFrames() {
    std::vector<ClipFrame> out = std::move(frames_);
    reset();
    return out;
}

void ClipStack::restoreFrames(std::vector<ClipFrame> frames) {
    frames_ = std::move(frames);
    if (frames_.empty()) reset();
}

} // namespace platform
