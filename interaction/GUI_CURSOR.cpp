#include "interaction/GUI_CURSOR.h"

#include "core/GV.h"
#include "interaction/AA_lib.h"
#include "platform/base/Log.h"
#include "platform/system/SystemInfo.h"

using KES::GV;
using KES::AA_lib::mouseStep;

void GUI_CURSOR::onCreate() {
    platform::Log::message("GUI_CURSOR: Start");
    const auto kind = platform::SystemInfo::platform();
    const bool precise = kind == platform::PlatformKind::WebPage || kind == platform::PlatformKind::Editor;
    GV::get().MOUSE.dragging_sensitivity = precise ? 3.0f : 15.0f;
}

void GUI_CURSOR::update() {
    EVALUATE();
}

void GUI_CURSOR::EVALUATE() {
    auto& gv = GV::get();
    gv.MOUSE.CheckPressed();
    KES::AA_lib::CheckMouseOverGUI();

    // The press times count from the first frame of the press, so a press seen at one sample
    // lasted no time.
    const auto& aa = gv.STAGEs.main.ACT.AA;
    if (aa.LeftMouseStep == mouseStep::startpressing)
        gv.MOUSE.LeftTimePressed = 0;
    else if (aa.RightMouseStep == mouseStep::startpressing)
        gv.MOUSE.RightTimePressed = 0;
}
