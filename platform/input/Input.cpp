#include "platform/input/Input.h"

namespace platform {
namespace {
struct State {
    glm::vec2 mouse{0.0f};
    std::vector<Touch> touches;
};
State state;
} // namespace

glm::vec2 Input::mousePosition() { return state.mouse; }
void Input::setMousePosition(glm::vec2 position) { state.mouse = position; }
int Input::touchCount() { return static_cast<int>(state.touches.size()); }
Touch Input::touch(int index) {
    if (index < 0 || index >= touchCount()) return {};
    return state.touches[static_cast<std::size_t>(index)];
}
void Input::setTouches(std::vector<Touch> touches) { state.touches = std::move(touches); }
void Input::reset() { state = State{}; }

} // namespace platform
