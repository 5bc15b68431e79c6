#include "browser/GUI_IMGCREATOR.h"

#include "platform/base/Log.h"

void GUI_IMGCREATOR::Load_GalleryInterface(KES::GUI_lib::InterfaceWindow* returnTo,
                                           KES::GUI_lib::GUIStep step, KES::FxHandler onSelected) {
    OnCancelIF = returnTo;
    OnCancelGUIStep = step;
    OnSelectFX = std::move(onSelected);
    platform::Log::warning("The image gallery is not available");
}
