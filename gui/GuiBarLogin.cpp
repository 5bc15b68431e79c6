// The toolbar's log-in action.
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_LOGIN.h"
#include "platform/scene/SceneObject.h"

void GUI_BAR::Open_LOGIN() {
    auto& object = sceneObject();
    if (auto controller = object.getComponent<GUI_CONTROLLER>())
        controller->SetCurrentStep(KES::GUI_lib::GUIStep::login);
    if (auto panels = object.getComponent<GUI_EXTENSION>()) Set_ExtensionInterface(&panels->IF_EXT_LOGIN);
    CheckVisibilities();
    // Each visit starts from an empty form: Login_TASK_ goes back to LOGIN, and an Enter press,
    // LOG_tempPass or a shown sub-module left from an earlier visit is dropped. Without the
    // component, only the step and panel change.
    if (auto login = object.getComponent<GUI_LOGIN>()) {
        login->Login_TASK_ = Login_TASK::LOGIN;
        login->ENTER_PRESSED = false;
        login->LOG_tempPass.clear();
        login->SHOW_LOGIN_Module = false;
        login->SHOW_REG_Module = false;
    }
}
