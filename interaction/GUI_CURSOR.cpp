#include "interaction/GUI_CURSOR.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"

using KES::AA_lib::mouseStep;

void GUI_CURSOR::onCreate() {
    platform::Log::message("GUI_CURSOR: Start");
    const auto kind = platform::SystemInfo::platform();
    const bool precise = kind == platform::PlatformKind::WebPage || kind == platform::PlatformKind::Editor;
    KES::Pack::MOUSE().dragging_sensitivity = precise ? 3.0f : 15.0f;
}

void GUI_CURSOR::update() {
    EVALUATE();
}

void GUI_CURSOR::EVALUATE() {
    auto& mouse = KES::Pack::MOUSE();
    mouse.CheckPressed();
    // The window manager records which of its windows the pointer is over before the hover tests.
    if (auto bar = sceneObject().getComponent<GUI_BAR>()) bar->EvaluateMouseOver();
    KES::AA_lib::CheckMouseOverGUI();

    // The press times count from the first frame of the press, so a press seen at one sample
    // lasted no time.
    const auto& aa = KES::Pack::STAGEs().main.ACT.AA;
    if (aa.LeftMouseStep == mouseStep::startpressing)
        mouse.LeftTimePressed = 0;
    else if (aa.RightMouseStep == mouseStep::startpressing)
        mouse.RightTimePressed = 0;
}
