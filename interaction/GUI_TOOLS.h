#pragma once
// The tool component on "GUI". Here: the camera operations of its menu: framing structures so
// that they fill the view, the fixed views, the turntable and a relative eased turn.
#include "gui/GUIGAL.h"
#include "interaction/HitPoint.h"
#include "platform/gfx/Bounds.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <array>

class MouseOrbit;
namespace KES {
class ObjDat;
namespace GUI_lib {
struct InterfaceWindow;
}
} // namespace KES
namespace platform {
struct GuiRect;
}

// A fixed view of the views panel: its button image and the camera's (yaw, pitch).
struct CameraView {
    const char* image;
    glm::vec2 yawPitch;
};
inline constexpr std::array<CameraView, 6> kCameraViews{{{"TX_Camara_A", {180, 0}},
                                                         {"TX_Camara_P", {0, 0}},
                                                         {"TX_Camara_L", {90, 0}},
                                                         {"TX_Camara_R", {270, 0}},
                                                         {"TX_Camara_T", {180, 90}},
                                                         {"TX_Camara_B", {180, -90}}}};

class GUI_TOOLS : public platform::Component {
  public:
    // The central menu: the panel shown and the pick it was opened on.
    int CentralMenu = 0;
    KES::HITTING_lib::HitPointPtr CentralHitPoint = KES::HITTING_lib::EmptyHit();
    // An edit was made: the pointer records one undo snapshot at its next release.
    bool AddStateOnRelease = false;
    // Pointer images of the tools.
    GuiIconRef DeslizarPlano{"DeslizarPlano"}, TX_SetColorWhite{"TX_SetColorWhite"}, TX_trash{"TX_trash"},
        TX_destruir{"TX_destruir"}, TX_Seleccion_CircleSeleccion{"TX_Seleccion_CircleSeleccion"},
        TX_invertir{"TX_invertir"}, TX_nametool{"TX_nametool"}, TX_Etiquetar{"gui_etiquetabutt"};

    // The cut slider: started by a drag that begins on a structure seen through a cut, followed
    // while the tool slides. The slider's travel comes with the cut panel.
    void ActivarDeslizador();
    void CheckDeslizadorCentral() {}
    // The circle selection grows while its tool drags.
    void GROW_CIRCLE_SELECTION();

    // The selected structures in play, or all of them when none is selected.
    void FRAME();
    // Grows `box` to enclose the structure's collider bounds; nothing without a collider.
    static void FRAME_sub(platform::Bounds& box, const KES::ObjDat& OD);
    // Glides the target to the box centre and scales the wanted size so that the box fills the
    // view along its tighter direction (measured with the camera as it is now).
    void FRAME_Bounds(const platform::Bounds& box);

    platform::Routine RotateCamera(glm::vec2 NewRot);
    // Turns the model 20 degrees per second until the pointer is pressed.
    platform::Routine CARROUSSELL();
    void ColocarCamaraAlCortar(float angle_x, float angle_y);
    static glm::vec2 RotateVector(glm::vec2 v, float degrees);

    // The height the two context menus need.
    float context_menu_h = 0;
    // The central menu's content in its window, and the cut slider in its panel; nothing drawn
    // yet.
    void MakeCENTRALCONTENTS(const platform::GuiRect& WindowRect);
    void MakeDESLIZADOR(KES::GUI_lib::InterfaceWindow& window);

  private:
    MouseOrbit* orbit() const;
};
