#include "gui/GUI_BAR.h"

#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/PackAccess.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/FrameClock.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"

void GUI_BAR::Set_ExtensionInterface(Window* window) {
    extension_ = window;
    // The screen part left to the scene changes with the side window.
    KES::Pack::LAUNCH().LastFrameScopable = static_cast<int>(platform::FrameClock::frameCount());
    CheckVisibilities();
}

void GUI_BAR::Set_EasyInterface(Window* window) {
    easy_ = window;
    CheckVisibilities();
}

void GUI_BAR::SetOnloadmsgFX(std::function<void()> handler) {
    OnLoadMsgFX = std::move(handler);
    CheckVisibilities();
}

namespace {

// GUI units of a screen point, with the controller's scaling (none: one unit per pixel).
glm::vec2 guiPoint(const platform::Component& self, glm::vec2 screen) {
    float wr = 1, hr = 1;
    if (auto controller = self.sceneObject().getComponent<GUI_CONTROLLER>()) {
        wr = controller->ScreenWidthRel;
        hr = controller->ScreenHeightRel;
    }
    const float H = static_cast<float>(platform::SystemInfo::screenHeight());
    return {screen.x * wr, (H - screen.y) * hr};
}

} // namespace

void GUI_BAR::EvaluateMouseOver() {
    auto& aa = KES::Pack::STAGEs().main.ACT.AA;
    const glm::vec2 p = guiPoint(*this, KES::Pack::MOUSE().current_Screen);
    aa.MouseOverGUI_LEFT = !LeftBarHidden && LEFT_windowRectangle.contains(p);
    aa.MouseOverGUI_CENT = CentralFX && CENT_windowRectangle.contains(p);
}

void GUI_BAR::SetCENTOnCenterFX(glm::vec2 screenPoint) {
    CentralFX_center = screenPoint;
    const glm::vec2 p = guiPoint(*this, screenPoint);
    CENT_windowRectangle.x = p.x - CENT_windowRectangle.width / 2;
    CENT_windowRectangle.y = p.y - CENT_windowRectangle.height / 2;
}

void GUI_BAR::SetCentralFX(std::function<void(int)> renderer) {
    CentralFX = std::move(renderer);
}

void GUI_BAR::CENT_SuperTools(int /*windowID*/) {}
