#pragma once
// The tool component on "GUI": the central tool menu (its panels, drag areas and the press-and-
// drag tool pre-selection), the cut slider, circle selection, framing and camera shots, and the
// small tool actions offered to buttons.
#include "core/FxHandler.h"
#include "gui/DragHelper.h"
#include "gui/GUIGAL.h"
#include "interaction/AA_lib.h"
#include "interaction/HitPoint.h"
#include "platform/gfx/Bounds.h"
#include "platform/gfx/Color.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <array>

class AccionActual;
class MouseOrbit;
class LABELS_Script;
class GUI_CONTROLLER;
class PosicionDelPlano;
class OrientarPlano;
class OrientarBisturi;
class GUI_HTML;
namespace KES {
class ObjDat;
namespace HTML_lib {
class html_item;
}
namespace GUI_lib {
struct InterfaceWindow;
}
} // namespace KES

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

// The pictures of the tool menu, in the order the scene lists them.
// clang-format off
#define ATLAS_TOOL_ICON_NAMES(X)                                                                   \
    X(TX_CortarPlano) X(TX_Etiquetar) X(TX_centralback) X(TX_invertir) X(TX_destruir) X(TX_trash)  \
    X(TX_trashmulti) X(TX_nametool) X(TX_BisturiPlano_ax) X(TX_BisturiPlano_ax2)                   \
    X(TX_BisturiPlano_sag) X(TX_BisturiPlano_sag2) X(TX_BisturiPlano_cor) X(TX_BisturiPlano_cor2)  \
    X(TX_BisturiEsferico) X(TX_Camara_planes) X(TX_Camara_A) X(TX_Camara_P) X(TX_Camara_L)         \
    X(TX_Camara_R) X(TX_Camara_T) X(TX_Camara_B) X(TX_Camara_ROT) X(TX_Seleccion_Invertir)         \
    X(TX_Seleccion_Invertir_Similares) X(TX_Seleccion_CircleSeleccion) X(TX_Etiquetar_NewLabel)    \
    X(TX_Camara_ATR) X(TX_Screenshot) X(TX_Test) X(TX_OpacityMode_undefined)                       \
    X(TX_OpacityMode_opaque) X(TX_OpacityMode_transparent) X(TX_SetColorWhite) X(TX_Dropper)       \
    X(TX_HuePlus) X(TX_HueLess) X(TX_ColorPicker) X(TX_ColorGrey) X(TX_Delizar_PLUS)               \
    X(TX_Delizar_LESS) X(TX_DraggingInd_CENTRAL) X(TX_Central) X(TX_Central_dragging)              \
    X(TX_Stater_prev_off) X(TX_Stater_prev_on) X(TX_Stater_next_off) X(TX_Stater_next_on)          \
    X(DeslizarPlano) X(DeslizarEsferico)
// clang-format on

class GUI_TOOLS : public platform::Component {
  public:
    using mouseTool = KES::AA_lib::mouseTool;

    AccionActual* AccionActual_Script = nullptr;
    MouseOrbit* MouseOrbit_Script = nullptr;
    LABELS_Script* LABELS_Script_ = nullptr;
    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;
    PosicionDelPlano* PosicionDelPlano_Script = nullptr;
    OrientarPlano* OrientarPlano_Script = nullptr;
    OrientarBisturi* OrientarBisturi_Script = nullptr;

    platform::GuiRect TOOLS_windowRectangle{100, 100, 60, 490};
    int window_number = 10;
    DragHelper DH_MovePlano_CENTRAL, DH_Descortando, DH_Coloreando_PRE, DH_Coloreando, DH_Descoloreando,
        DH_Destruyendo, DH_Panning, DH_CortadorPlano, DH_Seleccionar, DH_CircleSelection;
    float CircleSelectionSize = 0;
    bool CircleSelectionAction = false;
    // The central menu: the pick it was opened on and the panel shown.
    KES::HITTING_lib::HitPointPtr CentralHitPoint = KES::HITTING_lib::EmptyHit();
    int CentralMenu = 0;
    GuiIconRef TX_OpacityMode{"TX_OpacityMode_undefined"};
    float ColorPickerTime = 120;
    platform::Color GreyIntensity{1.0f, 1.0f, 1.0f, 0.0f};
    // An edit was made: the pointer records one undo snapshot at its next release.
    bool AddStateOnRelease = false;
    mouseTool PreSelectionMouseTool = mouseTool::nothing;
    bool PreSelectionMouseTool_AllDirections = false;
    // The height the two context menus need.
    float context_menu_h = 0;
    bool picking = false;
    // The smoothing state of the plane slide.
    float DP_directionVector = 0, DP_currentVector = 0;
    platform::Color backup_color{1.0f};

#define ATLAS_TOOL_ICON_FIELD(n) GuiIconRef n{#n};
    ATLAS_TOOL_ICON_NAMES(ATLAS_TOOL_ICON_FIELD)
#undef ATLAS_TOOL_ICON_FIELD

    void onCreate() override;

    // The central menu (drawn into the central window by the window manager).
    void MakeCENTRALCONTENTS(const platform::GuiRect& WindowRect);
    void MakeCentral(const platform::GuiRect& CentralRect);
    void Close_Central();
    bool CheckTool_PreSelection(DragHelper& DH, mouseTool newTool, bool AllDirecctions);
    bool CheckTool_PreSelection(DragHelper& DH, mouseTool newTool) {
        return CheckTool_PreSelection(DH, newTool, false);
    }
    void Separador(float& y, float width);
    void MakeBack(int backMenu, float offset_x, float offset_y);
    // The structure panels act only on a menu opened on a structure.
    bool HitStructure() const;

    // The panels.
    void MakePanel0(const platform::GuiRect& WindowRect);
    void MakePanel10(const platform::GuiRect& WindowRect);
    void MakePanel20();
    void MakePanel30(const platform::GuiRect& WindowRect);
    void MakePanel40();
    void MakePanel60();
    // The context menus of a page item and of a browser item.
    void MakePanel300(const platform::GuiRect& WindowRect);
    void MakePanel400(const platform::GuiRect& WindowRect);
    // The opacity button of panel 0: the icon of the hit structure's mode, and the next mode.
    void MakeOpacityButton(const platform::GuiRect& cell);
    void NextOpacityMode();
    // The cut panel's buttons.
    void CutPlane(const glm::vec3& Vright, const glm::vec3& Vforward, const glm::vec3& Vup,
                  const glm::vec3& V1, const glm::vec3& V2);
    void CutSphere();

    // Tool drag areas: their contents and the delete.
    void Make_DragablArea_CortadorPlano(const KES::FxArgs& e);
    void Make_DragablArea_seleccionar_Pre(const KES::FxArgs& e);
    void Make_DragablArea_Destruyendo(const KES::FxArgs& e);
    void Make_DragablArea_Coloreando(const KES::FxArgs& e);
    void Make_DragablArea_Descoloreando(const KES::FxArgs& e);
    void Make_DragablArea_Descortando(const KES::FxArgs& e);
    void Make_DragablArea_PLANO(const KES::FxArgs& e);
    void Make_DragablArea_Panning(const KES::FxArgs& e);
    void Make_DragablArea_CIRCLESELECCION(const KES::FxArgs& e);
    void Make_DragablArea_seleccionar(const KES::FxArgs& e);
    void Make_DragablArea_NameTool_Pre(const KES::FxArgs& e);
    void Make_DragablArea_NameTool(const KES::FxArgs& e);
    void Make_DragablArea_HuePlus(const KES::FxArgs& e);
    void Make_DragablArea_HueLess(const KES::FxArgs& e);
    void Make_DragablArea_ESFERA(const KES::FxArgs& e);
    void Make_DH_MovePlano_PLUS(const KES::FxArgs& e);
    void Make_DH_MovePlano_LESS(const KES::FxArgs& e);
    void Destruir();

    // Tool actions offered to buttons.
    void ETIQUETAR(const KES::FxArgs& e);
    void ETIQUETAR_NUEVOPUNTO(const KES::FxArgs& e);
    void CORTAR_PLANO(const KES::FxArgs& e);
    void MOVER_PLANO(const KES::FxArgs& e);
    void CORTAR_ESFERICO(const KES::FxArgs& e);
    void MOVER_ESFERICO(const KES::FxArgs& e);
    void PINTAR(const KES::FxArgs&) {}
    void ELIMINAR_LABELS(const KES::FxArgs& e);
    void MakeStaterButtons(const platform::GuiRect& StaterRect);
    void MakeTOOLS_window();
    void MakeTOOLS_bar(int windowId);

    // A screen colour pick: the pixel under the pointer, read at the end of the frame, becomes
    // the current colour; in the label editor also the label's. One pick runs at a time.
    void ClickOnColorPicker();
    platform::Routine ClickOnColorPicker_SUB();
    // The pick test of a colour picture drawn with the tooltip "TX": with the pointer over its
    // window in the previous frame, a press (which holds the panel timer) or a release picks.
    void ColorPickerTest(bool overWindowLastFrame);

    // The colour panel (52) and the colour actions (GUI_TOOLS_ColorPanel.cpp).
    void MakePanel52(const platform::GuiRect& WindowRect);
    // The current colour onto the selected structures in play, or else onto the hit one.
    void CENTRAL_COLOREAR(const KES::FxArgs& e);
    // Back to no overlay colour: the selected structures, or else the hit one; closes the menu.
    void TRASH_Color();
    // The hit structure's overlay colour becomes the current one; nothing without a hit.
    void CENTRAL_PICK_COLOR(const KES::FxArgs& e);
    // Lightness + 0.05, wrapping to 0.1 past 0.9.
    void CENTRAL_CHOOSE_COLOR(const KES::FxArgs& e);
    // Opens the colour panel after two frames.
    platform::Routine LoadColorPicker();

    // The cut slider.
    void MakeDESLIZADOR(KES::GUI_lib::InterfaceWindow& IFW);
    // Opens the slider as the floating panel when no floating panel is open.
    void OpenDeslizador();
    void ActivarDeslizador();
    void CheckDeslizadorCentral();
    float Generate_Q(float k);
    void MOVER_PLANO_DELTA(float acceleration);
    void MOVER_ESFERICO_DELTA(float acceleration);
    void TRASH_Corte();
    // The slide amounts of one frame from the pointer's offset `g` (pixels) from its press point.
    static float PlaneSlideInput(glm::vec2 d, glm::vec2 g, float screenWidth);
    static float SphereSlideAmount(glm::vec2 r, glm::vec2 g, float screenWidth);

    // Circle selection.
    void CircleSelection_Initialize();
    void GROW_CIRCLE_SELECTION();
    void CircleSelection_SUB();
    bool IsInsideSphere(const KES::ObjDat& OD) const;
    platform::Routine WaitingForFinishCircleSelection();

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

  private:
    MouseOrbit* orbit() const;
    void FindPeers();
    // Sets up and draws one drag area of the window at `WindowRect` on `cell`.
    void DragArea(DragHelper& DH, const platform::GuiRect& WindowRect, const platform::GuiRect& cell,
                  void (GUI_TOOLS::*content)(const KES::FxArgs&));
    // A drag of the area began in this frame.
    static bool DragStart(const DragHelper& DH) {
        return DH.dragging && !DH.LAST_dragging;
    }
    // A 40 x 40 button with a picture in the menu's button style.
    static bool IconButton(const platform::GuiRect& cell, const GuiIconRef& icon,
                           const char* style = "w_cent_butt");
    // The page-item menu's rows by item type, and its reorder row.
    void ImageRows(GUI_HTML& html, const std::shared_ptr<KES::HTML_lib::html_item>& item, float& y);
    void TextRows(GUI_HTML& html, KES::HTML_lib::html_item& item, float& y);
    void OrderRow(GUI_HTML& html, const std::shared_ptr<KES::HTML_lib::html_item>& item, float y);
    // One undo snapshot of the page as it is now.
    void Snapshot();
};
