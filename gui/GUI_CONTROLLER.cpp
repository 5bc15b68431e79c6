#include "gui/GUI_CONTROLLER.h"

#include "core/AtlasStage.h"
#include "core/GV.h"
#include "gui/GUI_BAR.h"
#include "platform/gfx/Screen.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace KES::GUI_lib {

const char* GUIStepName(GUIStep step) {
    switch (step) {
    case GUIStep::dissection:
        return "dissection";
    case GUIStep::puzzle:
        return "puzzle";
    case GUIStep::creatingTexturePreview:
        return "creatingTexturePreview";
    case GUIStep::loading_composition:
        return "loading_composition";
    case GUIStep::initializring_test:
        return "initializring_test";
    case GUIStep::TableViewer:
        return "TableViewer";
    default:
        return "undefined";
    }
}

} // namespace KES::GUI_lib

void GUI_CONTROLLER::SetCurrentStep(KES::GUI_lib::GUIStep step) {
    step_ = step;
    if (auto bar = sceneObject().getComponent<GUI_BAR>()) bar->CheckVisibilities();
}

void GUI_CONTROLLER::WriteScreenFrustrum() {
    auto& camara = KES::GV::get().STAGEs.main.CAMARA;
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    ScreenWidthCorrected = static_cast<int>(w);
    const float inset = std::min(w, h) * camara.frustrum_expanderPercent;
    camara.ScreenFrustrum = {inset, inset, std::max(w - 2 * inset, 0.0f), std::max(h - 2 * inset, 0.0f)};
}
