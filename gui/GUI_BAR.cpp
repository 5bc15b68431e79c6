#include "gui/GUI_BAR.h"

#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/PackAccess.h"
#include "platform/base/FrameClock.h"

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
