#include "interaction/GV_packs_MOUSE.h"

#include "platform/input/Input.h"
#include "platform/system/SystemInfo.h"

namespace KES::GV_packs {

void MOUSE::RefreshMousePosition() {
    using platform::Input;
    if (platform::SystemInfo::platform() != platform::PlatformKind::Android) {
        current_Screen = Input::mousePosition();
    } else if (int n = Input::touchCount(); n > 0) {
        glm::vec2 sum{0.0f};
        for (int i = 0; i < n; ++i)
            sum += Input::touch(i).position;
        current_Screen = sum / static_cast<float>(n);
    }
    const float height = static_cast<float>(platform::SystemInfo::screenHeight());
    current_Screen_InvY = {current_Screen.x, height - current_Screen.y};
    Pressed_StartPoint_InvY = {Pressed_StartPoint.x, height - Pressed_StartPoint.y};
}

} // namespace KES::GV_packs
