#include "render/GUI_SCREENSHOT.h"

#include "platform/base/Log.h"

void GUI_SCREENSHOT::SCREENSHOT() {
    platform::Log::message("GUI_SCREENSHOT: a user screenshot was asked for; none is taken yet");
}
