#include "render/ScreenShot_Script.h"

void ScreenShot_Script::onCreate() {}
void ScreenShot_Script::update() {}
void ScreenShot_Script::EasySS() {}
platform::Routine ScreenShot_Script::EasySS_COR() {
    co_return;
}
platform::Routine ScreenShot_Script::SaveROT() {
    co_return;
}
platform::Routine ScreenShot_Script::TakeRT_SS(std::shared_ptr<platform::RenderTexture>, std::string, bool) {
    co_return;
}
