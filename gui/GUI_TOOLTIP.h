#pragma once
// The tooltip (on "GUI"): once per frame, while the pointer rests, the name and Latin name of the
// structure under it, or the text of the 3D label it is over, go into the controller's tooltip
// texts; the GUI pass then asks for the small window beside the pointer.
#include "interaction/HitPoint.h"
#include "platform/gfx/Ray.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>

class GUI_CONTROLLER;

class GUI_TOOLTIP : public platform::Component {
  public:
    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;
    platform::GuiRect TOOLTIP_windowRectangle{200, 200, 200, 200};
    int window_number = 18;
    bool permitir_buscar_estructuraToolTip = true;
    float tiempoMinimo = 0.5f; // 0.05 on Android, set at creation
    float msg_h = 0, submsg_h = 0;
    platform::Ray rayo;
    glm::vec2 OriginalPoint{0.0f};
    KES::HITTING_lib::HitPointPtr punto_mas_cercano;

    void onCreate() override;
    void update() override;
    // Lays out and opens the window; called by the GUI pass.
    void MakeTOOLTIP_window();
    void Cargar_TOOLTIP_Window(int windowID);

  private:
    GUI_CONTROLLER* controller();
    void SearchUnderPointer(GUI_CONTROLLER& gui);
    void LabelUnderPointer(GUI_CONTROLLER& gui);
};
