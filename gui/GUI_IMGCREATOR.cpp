/*
 * Stores the return window, the return step and the pick handler, then only logs a warning; the
 * handler is not called here.
 */
#include "gui/GUI_IMGCREATOR.h"

#include "platform/base/Log.h"

void GUI_IMGCREATOR::Load_GalleryInterface(KES::GUI_lib::InterfaceWindow* returnTo,
                                           KES::GUI_lib::GUIStep step, KES::FxHandler onSelected) {
    ReturnInterface = returnTo;
    ReturnStep = step;
    OnSelected = std::move(onSelected);
    platform::Log::warning("The image gallery is not available");
}
