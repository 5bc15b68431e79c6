#pragma once
// The pointer pack: where the pointer is, how it moved since the last frame, and the left press.
#include <glm/glm.hpp>

namespace KES::GV_packs {

struct MOUSE {
    glm::vec2 current_Screen{0.0f};
    glm::vec2 current_Screen_InvY{0.0f};
    glm::vec2 Pressed_StartPoint{0.0f};
    glm::vec2 Pressed_StartPoint_InvY{0.0f};
    float last_ScreenX = 0;
    float last_ScreenY = 0;
    glm::vec2 last_Screen{0.0f};
    float differenceX = 0;
    float differenceY = 0;
    float differenceX_interpolated = 0;
    float differenceY_interpolated = 0;
    float LeftTimePressed = 0;
    float Last_LeftTimePressed = 0;
    bool Pressed = false;

    // Samples the pointer: the mouse, or on Android the one touch or the mean of several (none
    // leaves it as it was); then the same points with y measured from the top.
    void RefreshMousePosition();
};

} // namespace KES::GV_packs
