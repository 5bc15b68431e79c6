#pragma once
// The colour picker (on "GUI"): the swatch of the current painting colour that the colour tools
// refresh, and a small picker window (colour picture, saturation slider, reset, swatch) that is
// offered but opened by nothing.
#include "gui/GUIGAL.h"
#include "platform/gfx/Color.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <memory>

class GUI_CONTROLLER;
class GUI_TOOLS;
class AccionActual;
class ViewMODE_Script;
class HISTOLOGYS_Script;
class LABELS_Script;
class TEXTURES_Script;
namespace platform {
class Texture;
}

class GUI_PICKERCOLOR : public platform::Component {
  public:
    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;
    GUI_TOOLS* GUI_TOOLS_Script = nullptr;
    AccionActual* AccionActual_Script = nullptr;
    ViewMODE_Script* ViewMode_Script = nullptr;
    HISTOLOGYS_Script* HISTOLOGYS_Script_ = nullptr;
    LABELS_Script* LABELS_Script_ = nullptr;
    TEXTURES_Script* TEXTURES_Script_ = nullptr;

    platform::GuiRect PICKERCOLOR_windowRectangle{200, 200, 200, 200};
    int window_number = 15;
    std::shared_ptr<platform::Texture> pickedColor_swatche;
    GuiIconRef gui_trash{"gui_trash"}, papel{"papel"}, colorPicker{"colorPicker"};
    platform::Color pickedColor{0.0f};
    float alpha_normal = 0, aaa = 0, bbb = 0;
    // Last pressed place in the colour picture, picture units; (-10, -10) for none.
    glm::vec2 ColorPicker_Posicion_picada{-10.0f, -10.0f};
    glm::vec2 pickpos{0.0f};
    platform::Color col{0.0f};
    float saturation = 0.5f, Last_saturation = 0.5f;

    // Finds its peers and makes the grey swatch.
    void onCreate() override;

    // The swatch shows the colour nudged off grey (so that a grey swatch still reads as a
    // colour), alpha 1; the scene's current colour is not changed.
    void Refresh_Swatche(const platform::Color& c);
    void MakePICKERCOLOR_window();
    void Cargar_PICKERCOLOR_Window(int windowID);
    void MakeCONTENTs(const platform::GuiRect& WindowRect);

  private:
    void PaintSwatch(const platform::Color& c);
};
