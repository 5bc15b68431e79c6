#pragma once
// Pointer and touch state of the current frame. The pointer's origin is the bottom left of the
// screen. The frame's source (window events or a scripted feed) writes it before the update pass.
#include <glm/glm.hpp>

#include <vector>

namespace platform {

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
};

class Input {
public:
    static glm::vec2 mousePosition();
    static void setMousePosition(glm::vec2 position);

    static int touchCount();
    static Touch touch(int index);
    static void setTouches(std::vector<Touch> touches);

    static void reset();
};

} // namespace platform
