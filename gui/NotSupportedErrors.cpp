// The error windows for a graphics device that cannot cut or lacks the shaders. They stop the
// run, so they have no back button.
#include "core/GuiTextTable.h"
#include "gui/GUI_CONTROLLER.h"

namespace {
constexpr int kTitle = 1000, kCutting = 1001, kShader = 1002;
}

void GUI_CONTROLLER::Show_CuttingNotSupported_Error() {
    ErrorMSG(false, KES::TRANS_lib::GuiText(kTitle), KES::TRANS_lib::GuiText(kCutting), "");
}

void GUI_CONTROLLER::Show_ShaderNotSupported_Error() {
    ErrorMSG(false, KES::TRANS_lib::GuiText(kTitle), KES::TRANS_lib::GuiText(kShader), "");
}
