#pragma once
// The settings panel. So far it keeps the quality choice that the quality presets follow; its
// content and the resolution list are not built yet.
#include "gui/DragHelper.h"
#include "platform/scene/Component.h"

namespace platform {
struct GuiRect;
}

class GUI_AJUSTES : public platform::Component {
  public:
    DragHelper DH_Opciones; // the settings list's scroll state
    float quality = 2;
    int opciones_menu = 0; // the page shown; 0 is the main settings page

    void MakeContents(const platform::GuiRect&) {}
    void Show_ResolutionModes(const platform::GuiRect&) {}
};
